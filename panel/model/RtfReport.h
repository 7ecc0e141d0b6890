#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// What every report the panel writes (the parameter report, the diagnostic
// report) shares: its texts as RTF text, and the safe write of the finished file.
namespace RtfReport {

// A text as RTF text: "\", "{" and "}" escaped, every character outside
// printable ASCII written as its Windows-1252 byte "\'hh" ("?" when the code
// page has none).
std::string Text(std::string_view utf8);

// Writes a finished report to fileName: the file appears, or replaces the one
// there, only once every byte is written. Empty when written, else the
// reason, ready to be shown.
QString Save(const QString& fileName, const QByteArray& bytes);

} // namespace RtfReport
