/*
 * Escapes report texts as Windows-1252 RTF text, and hands finished reports to AtomicFile,
 * prefixing any failure reason with the file name.
 */
#include "RtfReport.h"

#include "AtomicFile.h"
#include "Cp1252.h"

#include <cstdio>

namespace RtfReport {

std::string Text(std::string_view utf8) {
    std::string out;
    for (const char c : Cp1252::EncodeReplacing(utf8, '?')) {
        const auto byte = static_cast<unsigned char>(c);
        // These three are printable, so without this test they would be copied raw and break the
        // RTF syntax.
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            // A byte such as 0xE9 becomes \'e9, lower-case hex; the five characters and terminator
            // fit in the eight-byte buffer.
            std::snprintf(escaped, sizeof escaped, "\\'%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

QString Save(const QString& fileName, const QByteArray& bytes) {
    const QString reason = AtomicFile::Save(fileName, bytes);
    // An empty reason means written and is passed on unchanged, so callers test isEmpty.
    return reason.isEmpty() ? reason : QStringLiteral("Report %1 not written: %2").arg(fileName, reason);
}

} // namespace RtfReport
