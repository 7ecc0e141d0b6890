#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

// The parameter report: an RTF template delivered with the program, copied
// with each placeholder "%pNNNFF" replaced by the text of parameter NNN
// (0..LastParAddr, or the pseudo-addresses 500..504), field FF. The character after
// a placeholder is copied unexamined, so a placeholder needs one after it.
namespace ParReport {

// The template for the device in the image: the extended-hardware one, else
// the single-channel one, else the two-channel one; each in its "Zbl" form
// (zero bleed) from firmware 2.12 on, or while the firmware is not known.
std::string TemplateName();

// What a value never read from the device prints as.
inline constexpr std::string_view NotRead = "not read";

// The template with every placeholder replaced by its value text, written as
// RTF text; a value whose words have not been read (DataDef::ValueRead)
// prints as NotRead. Throws std::runtime_error for a placeholder whose
// address or field code does not fit a 16-bit number.
std::string Fill(std::string_view rtfTemplate);

struct Filled {
    std::string Text;
    int Unread = 0; // placeholder addresses whose value was not read, each counted once
};
Filled FillCounting(std::string_view rtfTemplate);

// How many values of the report for the image were never read (each
// placeholder address counted once); 0 when the template cannot be read,
// which Write tells.
int UnreadValues();

// The folders searched for the template, in order: by default the program's
// folder, then ../share/valvepanel beside it. An empty list restores the default.
void SetTemplateFolders(const QStringList& folders);

// Writes the report for the image to the file; the file appears only when
// the whole report is written. A failure is logged and shown in the
// "Log Message" box; false then.
bool Write(const QString& fileName);

} // namespace ParReport
