/*
 * Checks that Util::WriteLog turns its UTF-8 message into Windows-1252 bytes in the log file,
 * writing '?' for anything the code page cannot hold. The fixture points the log at a fresh
 * temporary folder and clears the path afterwards, so later tests get the default path again.
 */
#include "Util.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

class LogEncodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Util::SetLogFilePath(dir.filePath("valvepanel_orvan.log").toStdString());
    }
    void TearDown() override { Util::SetLogFilePath(""); }

    // The message part of the log's only line, its date and time cut off.
    std::string loggedMessage() {
        QFile file(dir.filePath("valvepanel_orvan.log"));
        if (!file.open(QIODevice::ReadOnly)) return "(no log)";
        const std::string line = file.readAll().toStdString();
        // Only the length of this text matters: the date, the time and one blank take 20
        // characters, which are skipped.
        const std::string stamp = "MM/dd/yyyy hh:mm:ss ";
        return line.size() < stamp.size() ? line : line.substr(stamp.size());
    }

    QTemporaryDir dir;
};

TEST_F(LogEncodingTest, TheLogIsWrittenInWindows1252) {
    Util::WriteLog("Temp 25 °C, cost 3 €", false);
    EXPECT_EQ(loggedMessage(), "Temp 25 \xB0"
                               "C, cost 3 \x80\r\n");
}

TEST_F(LogEncodingTest, ACharacterOutsideTheCodePageBecomesAQuestionMark) {
    Util::WriteLog("Port /dev/ttyΩ é: \xFF timeout", false);
    // Ω has no Windows-1252 byte, and the lone byte 0xFF is not valid UTF-8, so both become '?'. é
    // becomes 0xE9.
    EXPECT_EQ(loggedMessage(), "Port /dev/tty? \xE9: ? timeout\r\n");
}

} // namespace
