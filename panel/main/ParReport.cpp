/*
 * Fills an RTF report template with parameter values. TemplateName picks one of six names from
 * HwExt, ModoMono and whether the firmware is at least 212. The template is looked up in the
 * folders given to SetTemplateFolders, or in Valvecom::searchFolders while none are given, and
 * read up to 4 MiB. FillCounting replaces each seven-character placeholder by its value text, or
 * by NotRead for a value never read, counting the addresses left unread. Write and UnreadValues
 * each build the whole report again.
 */
#include "ParReport.h"

#include "DataDef.h"
#include "DeviceChecks.h"
#include "DeviceTexts.h"
#include "General.h"
#include "RegularFile.h"
#include "RtfReport.h"
#include "Util.h"
#include "ValueTexts.h"
#include "ValvecomLoader.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <set>
#include <stdexcept>

namespace ParReport {

namespace {

constexpr int32_t ZeroBleedFirmware = 212;

// A template is some tens of kilobytes.
constexpr qint64 LargestTemplate = 4 << 20;

// "%p", three address digits and two field digits.
constexpr int PlaceholderLength = 7;

// For "%p12305", first 2 and count 3 give address 123, first 5 and count 2 give field 5. A slice
// that does not round to an int16 throws, and the whole report fails.
int16_t placeholderNumber(const std::string& placeholder, std::size_t first, std::size_t count) {
    const auto n = General::RoundToInt16(General::ValDbl(placeholder.substr(first, count)));
    if (!n) throw std::runtime_error("Report placeholder " + placeholder + " does not fit");
    return *n;
}

// The word as the windows read it (a signed word signed, whichever way the
// link stored it).
int32_t parameterValue(int16_t addr) {
    if (addr < 0 || addr > DataDef::LastParAddr) return 0;
    return DataDef::WordValueOf(DataDef::ParDefs[static_cast<std::size_t>(addr)]);
}

// A value never read from the device is not given as if it were its.
std::string valueText(const std::string& placeholder, std::set<int16_t>& unread) {
    const int16_t addr = placeholderNumber(placeholder, 2, 3);
    const int16_t field = placeholderNumber(placeholder, 5, 2);
    if (!DataDef::ValueRead(addr, field)) {
        unread.insert(addr);
        return RtfReport::Text(NotRead);
    }
    return RtfReport::Text(DataDef::TestoValorePar(addr, field, parameterValue(addr), true));
}

QStringList& templateFolders() {
    static QStringList folders;
    return folders;
}

std::optional<QString> templatePath(const QString& name, QStringList& tried) {
    // An empty list given to SetTemplateFolders falls back to the search folders.
    const QStringList folders = templateFolders().isEmpty() ? Valvecom::searchFolders() : templateFolders();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile()) return path;
        // Every path looked at is kept for the not-found message, joined by " or ".
        tried << path;
    }
    return std::nullopt;
}

Filled report() {
    const QString name = QString::fromStdString(TemplateName());
    QStringList tried;
    const auto path = templatePath(name, tried);
    if (!path) throw std::runtime_error("Report template not found: " + tried.join(" or ").toStdString());
    const RegularFile::ReadResult read = RegularFile::Read(*path, LargestTemplate);
    if (!read.Error.isEmpty())
        throw std::runtime_error("Report template " + path->toStdString() + ": " + read.Error.toStdString());
    return FillCounting(
        std::string_view(read.Bytes.constData(), static_cast<std::size_t>(read.Bytes.size())));
}

} // namespace

void SetTemplateFolders(const QStringList& folders) {
    templateFolders() = folders;
}

std::string TemplateName() {
    const bool zeroBleed = DataDef::IsFwAtLeast(ZeroBleedFirmware);
    if (General::HwExt) return zeroBleed ? "ModRepHeZbl_rtf" : "ModRepHe_rtf";
    if (DataDef::ModoMono) return zeroBleed ? "ModRepMonoZbl_rtf" : "ModRepMono_rtf";
    return zeroBleed ? "ModRepZbl_rtf" : "ModRep_rtf";
}

std::string Fill(std::string_view rtfTemplate) {
    return FillCounting(rtfTemplate).Text;
}

Filled FillCounting(std::string_view rtfTemplate) {
    std::string out;
    std::set<int16_t> unread;
    std::string pending; // the placeholder read so far
    for (const char c : rtfTemplate) {
        const std::size_t s = pending.size();
        // A placeholder starts only at a "%" with nothing pending and goes on only with "p"; then
        // any five characters are taken. In "%%p12305" the second "%" arrives while one is
        // pending, so both are copied out and the "p12305" that follows stays plain text.
        if ((c == '%' && s == 0) || (c == 'p' && s == 1) || (s >= 2 && s < PlaceholderLength)) {
            pending += c; // any character stands in a digit position
            continue;
        }
        // A placeholder is resolved only when the character after it arrives, and that character
        // is then copied too.
        if (s == PlaceholderLength)
            out += valueText(pending, unread);
        else
            out += pending; // a lone "%"
        out += c;
        pending.clear();
    }
    // A placeholder left open at the end is dropped.
    return {out, static_cast<int>(unread.size())};
}

// The count is of distinct addresses: two fields of address 42 both unread count as one.
int UnreadValues() {
    try {
        return report().Unread;
    } catch (const std::exception&) {
        return 0; // the report itself tells
    }
}

// A missing template, a read error, a placeholder that does not fit and a failed save all end here
// as a log line and false.
bool Write(const QString& fileName) {
    QString reason;
    try {
        reason = RtfReport::Save(fileName, QByteArray::fromStdString(report().Text));
    } catch (const std::exception& error) {
        reason = QString::fromStdString(error.what());
    }
    if (reason.isEmpty()) return true;
    Util::WriteLog(reason.toStdString(), true);
    return false;
}

} // namespace ParReport
