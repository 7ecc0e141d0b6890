/*
 * Writes the panel's log, one line per call, and provides the date text and the fixed-width hex
 * texts. The log path is worked out afresh on every write, from the override when set, else from
 * the per-user application data folder. The file is opened, appended to and closed for each line,
 * so no handle is held between calls.
 */
#include "Util.h"

#include "Cp1252.h"
#include "Prompt.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Util {

namespace {
std::string logPathOverride;

std::string hexDigits(uint32_t bits, int digits) {
    char buf[16];
    // The width comes from digits; the callers mask first, so the text is exactly that many
    // digits: Hex4(65536) masks to 0 and prints "0000".
    std::snprintf(buf, sizeof buf, "%0*X", digits, static_cast<unsigned>(bits));
    return buf;
}
} // namespace

std::string LogFilePath() {
    if (!logPathOverride.empty()) return logPathOverride;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return QDir(folder).filePath(QStringLiteral("valvepanel_orvan.log")).toStdString();
}

void SetLogFilePath(const std::string& path) {
    logPathOverride = path;
}

std::string NowText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")).toStdString();
}

void WriteLog(const std::string& message, bool showBox) {
    std::string line = NowText() + " " + message;
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    line += "\r\n";
    // The log is a Windows-1252 file; a character outside it must not cost the line.
    const std::string bytes = Cp1252::EncodeReplacing(line, '?');

    const QString path = QString::fromStdString(LogFilePath());
    // Creates the folder on first use; if that fails, the open below fails and the line is
    // skipped.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Only a regular file (or none yet) is written: opening a FIFO would wait
    // for a reader, and a device is no log.
    std::error_code error;
    // The error_code overload does not throw; a type other than regular or not_found leaves
    // writable false.
    const auto kind = std::filesystem::status(QFile::encodeName(path).toStdString(), error).type();
    QFile file(path);
    const bool writable =
        kind == std::filesystem::file_type::regular || kind == std::filesystem::file_type::not_found;
    if (writable && file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
    }

    // The box follows the write attempt, whether or not the line reached the file.
    if (showBox) Prompt::ShowMessage(message, "Log Message", Prompt::Icon::Exclamation);
}

std::string Hex2(int16_t value) {
    // The int16_t is taken as its 16 bits before masking, so -1 becomes 0xFFFF and then "FF".
    return hexDigits(static_cast<uint16_t>(value) & 0xFFu, 2);
}

std::string Hex4(int32_t value) {
    return hexDigits(static_cast<uint32_t>(value) & 0xFFFFu, 4);
}

std::string Hex8(int32_t value) {
    return hexDigits(static_cast<uint32_t>(value), 8);
}

} // namespace Util
