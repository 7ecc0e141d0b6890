/*
 * Checks Settings on a file in a temporary folder, set by SetFilePath in SetUp and cleared in
 * TearDown so every test starts from the default path. Values are saved and read back by section
 * and key with a fallback, the file text is checked for INI sections, hand-written lines with
 * dollar signs, quotes and commas must read as they stand, and a FIFO or /dev/zero as the path
 * must give fallbacks within ReturnsWithin.
 */
#include "Settings.h"

#include "Within.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::SetFilePath(dir.filePath("valvepanel.conf")); }
    // An empty path brings back the default per-user file, as DefaultFileIsThePerUserConfigFile
    // shows.
    void TearDown() override { Settings::SetFilePath(QString()); }
    QTemporaryDir dir;
};

TEST_F(SettingsTest, MissingKeyGivesTheFallback) {
    EXPECT_EQ(Settings::GetSetting("Config", "ModCom", "0"), "0");
    // Without a fallback given, a missing key reads as empty.
    EXPECT_EQ(Settings::GetSetting("Config", "PortCom"), "");
}

TEST_F(SettingsTest, SavedValuesAreWrittenAsIniSectionsAndReadBack) {
    Settings::SaveSetting("Config", "PortCom", "/dev/ttyUSB0");
    Settings::SaveSetting("HART", "SendReceiveMode", "1");
    EXPECT_EQ(Settings::GetSetting("Config", "PortCom"), "/dev/ttyUSB0");
    EXPECT_EQ(Settings::GetSetting("HART", "SendReceiveMode"), "1");

    QFile f(Settings::FilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Each key is written directly under its own section header.
    EXPECT_TRUE(text.contains("[Config]\nPortCom=/dev/ttyUSB0")) << text.toStdString();
    EXPECT_TRUE(text.contains("[HART]\nSendReceiveMode=1")) << text.toStdString();
}

TEST_F(SettingsTest, ValuesWrittenByHandAreReadAsTheyStand) {
    const struct {
        const char* line;
        const char* read;
    } cases[] = {
        {"UserPwd=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA",
         "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"},
        {"UserPwd=\"a,b\"", "a,b"},
        {"UserPwd=0,6", "0,6"},
        {"UserPwd=plain", "plain"},
    };
    for (const auto& c : cases) {
        QFile f(Settings::FilePath());
        // Truncate leaves only this case's single line in the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[Config]\n") + c.line + "\n");
        f.close();
        EXPECT_EQ(Settings::GetSetting("Config", "UserPwd").toStdString(), c.read) << c.line;
    }
}

TEST_F(SettingsTest, DefaultFileIsThePerUserConfigFile) {
    Settings::SetFilePath(QString());
    EXPECT_TRUE(Settings::FilePath().endsWith("/valvepanel/valvepanel.conf"));
}

// The settings reader would wait on a FIFO for ever and read /dev/zero without
// end: a settings path that holds no regular file gives the defaults and
// takes nothing.
TEST_F(SettingsTest, APathThatHoldsNoRegularFileGivesTheDefaultsAtOnce) {
    // The FIFO stands at the settings path before any save, so the save must not block and the
    // later read still gives the fallback.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Settings::FilePath()).constData(), 0600), 0);
    QString read;
    EXPECT_TRUE(ReturnsWithin([&read] {
        Settings::SaveSetting("Config", "PortCom", "/dev/ttyUSB0");
        read = Settings::GetSetting("Config", "PortCom", "fallback");
    }));
    EXPECT_EQ(read, "fallback");

    // /dev/zero never ends, so a reader that read it whole would never return.
    Settings::SetFilePath("/dev/zero");
    EXPECT_TRUE(ReturnsWithin([&read] { read = Settings::GetSetting("Config", "ModCom", "0"); }));
    EXPECT_EQ(read, "0");
}

} // namespace
