/*
 * Tests InstallSettings::ReadFile, which takes the values of the [Install] section of a settings
 * file and refuses a file that users other than root could change, and the service switch that
 * Replace sets and IsServiceSwitch checks. Each fixture test writes its file into a fresh
 * temporary folder. Tests that need a root-owned file skip unless they run as root. ReadFile
 * answers with Values and a Problem text, which is empty both when the file is accepted and when
 * it is absent. Replace sets values that later IsServiceSwitch calls read, so the last test resets
 * them.
 */
#include "InstallSettings.h"

#include "Within.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The installation file must belong to root, so files written here are
// accepted only when the tests run as root.
class InstallSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Sets the folder to 0755, so the folder is writable only by its owner and only the mode a
        // test later gives the file or folder changes acceptance.
        ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    }
    // Every call writes the same name, truncating it, so a second call in one test replaces the
    // first file rather than adding one.
    std::string write(const QByteArray& text, mode_t mode = 0644) {
        const QString path = dir.filePath("valvepanel.conf");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        // The mode is set after writing so that the umask cannot decide it.
        EXPECT_EQ(::chmod(path.toLocal8Bit().constData(), mode), 0);
        return path.toStdString();
    }
    static bool root() { return ::geteuid() == 0; }
    QTemporaryDir dir;
};

TEST_F(InstallSettingsTest, ReadsTheInstallSectionBareOrQuoted) {
    // A file written by another user is not owned by root, so ReadFile would refuse it for that
    // alone.
    if (!root()) GTEST_SKIP() << "needs a file owned by root";
    const auto read =
        InstallSettings::ReadFile(write("; set by the installer\r\n"
                                        "[Other]\nServicePwd=wrong section\n"
                                        "[Install]\r\n"
                                        "ServicePwd = $argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\r\n"
                                        "InitialUserPwd=\"$argon2id$v=19$m=1,t=2,p=1$x$y\"\n"
                                        "ServiceSwitch=Ab3d!\n"
                                        "Unknown=1\n"));
    // The Other section's ServicePwd and the Unknown key are passed over; CRLF endings, spaces
    // around '=' and surrounding quotes are stripped.
    EXPECT_EQ(read.Problem, "");
    EXPECT_EQ(read.Values.ServicePwd, "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    EXPECT_EQ(read.Values.InitialUserPwd, "$argon2id$v=19$m=1,t=2,p=1$x$y");
    EXPECT_EQ(read.Values.ServiceSwitch, "Ab3d!");
}

// Editors on Windows begin a UTF-8 file with a byte-order mark.
TEST_F(InstallSettingsTest, ByteOrderMarkDoesNotHideTheFirstSection) {
    if (!root()) GTEST_SKIP() << "needs a file owned by root";
    const auto read = InstallSettings::ReadFile(write("\xEF\xBB\xBF[Install]\r\nServiceSwitch=Ab3d!\r\n"));
    EXPECT_EQ(read.Problem, "");
    EXPECT_EQ(read.Values.ServiceSwitch, "Ab3d!");
}

TEST_F(InstallSettingsTest, MissingFileGivesNoRecordsAndNoComplaint) {
    // Runs without root: an absent file is no problem and leaves every value empty.
    const auto read = InstallSettings::ReadFile(dir.filePath("none.conf").toStdString());
    EXPECT_EQ(read.Problem, "");
    EXPECT_EQ(read.Values.ServicePwd, "");
    EXPECT_EQ(read.Values.InitialUserPwd, "");
    EXPECT_EQ(read.Values.ServiceSwitch, "");
}

TEST_F(InstallSettingsTest, FileOthersMayChangeIsRefused) {
    const QByteArray text = "[Install]\nServicePwd=$argon2id$forged\n";
    // 0664 lets the group write and 0646 lets others write; each must be refused with the same
    // text.
    for (const mode_t mode : {0664, 0646}) {
        const auto read = InstallSettings::ReadFile(write(text, mode));
        EXPECT_EQ(read.Problem, "may be changed by users other than root") << mode;
        EXPECT_EQ(read.Values.ServicePwd, "") << mode;
    }
    // A folder others may write lets them replace the file.
    const std::string path = write(text, 0644);
    // The folder becomes 0777 without the sticky bit, so the file's own 0644 no longer suffices.
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0777), 0);
    EXPECT_EQ(InstallSettings::ReadFile(path).Values.ServicePwd, "");
}

// What counts is the folder that really holds the file, and every folder
// above it: whoever may rename one of them may put a file of their choice in
// its place. (A sticky folder such as /tmp lets nobody rename root's entries.)
TEST_F(InstallSettingsTest, EveryFolderOnTheWayToTheRealFileMustBeRootOnly) {
    if (!root()) GTEST_SKIP() << "needs files owned by root";
    const QByteArray text = "[Install]\nServiceSwitch=Ab3d!\n";
    const auto folder = [&](const char* name, mode_t mode) {
        EXPECT_TRUE(QDir(dir.path()).mkpath(name));
        EXPECT_EQ(::chmod(dir.filePath(name).toLocal8Bit().constData(), mode), 0);
    };
    const auto file = [&](const char* name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        EXPECT_EQ(::chmod(dir.filePath(name).toLocal8Bit().constData(), 0644), 0);
    };
    const auto link = [&](const char* target, const char* name) {
        EXPECT_EQ(::symlink(target, dir.filePath(name).toLocal8Bit().constData()), 0);
    };
    // open is 0777, sticky is 01777, and etc, safe and the inner folders are 0755; etc holds links
    // into open and safe.
    folder("etc", 0755);
    folder("open", 0777);
    folder("open/inner", 0755);
    folder("sticky", 01777);
    folder("sticky/inner", 0755);
    folder("safe", 0755);
    file("open/real.conf");
    file("open/inner/real.conf");
    file("sticky/inner/real.conf");
    file("safe/real.conf");
    link("../open/real.conf", "etc/to-open.conf");
    link("../safe/real.conf", "etc/to-safe.conf");
    link("../open", "etc/open");

    struct Case {
        const char* path;
        bool accepted;
    };
    // A path is judged by where its links lead: etc/to-safe.conf ends in safe and passes, while
    // both etc paths into open fail even though etc itself is 0755.
    for (const Case c : {Case{"etc/to-open.conf", false}, Case{"etc/open/real.conf", false},
                         Case{"open/inner/real.conf", false}, Case{"etc/to-safe.conf", true},
                         Case{"sticky/inner/real.conf", true}}) {
        const auto read = InstallSettings::ReadFile(dir.filePath(c.path).toStdString());
        EXPECT_EQ(read.Values.ServiceSwitch, c.accepted ? "Ab3d!" : "") << c.path;
        EXPECT_EQ(read.Problem, c.accepted ? "" : "may be changed by users other than root") << c.path;
    }
}

TEST_F(InstallSettingsTest, FileOfAnotherOwnerIsRefused) {
    if (!root()) GTEST_SKIP() << "only root can give a file away";
    const std::string path = write("[Install]\nServicePwd=$argon2id$forged\n");
    // Hands the file to a non-root uid and gid, so ownership alone must cause the refusal.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_EQ(InstallSettings::ReadFile(path).Values.ServicePwd, "");
}

TEST_F(InstallSettingsTest, FolderIsNotASettingsFile) {
    const auto read = InstallSettings::ReadFile(dir.path().toStdString());
    EXPECT_EQ(read.Problem, "is not a settings file");
}

// Opening a FIFO for reading blocks until a writer appears, so ReadFile must reject it without
// that wait; ReturnsWithin bounds how long the call may take.
TEST_F(InstallSettingsTest, FifoIsRefusedWithoutWaitingForAWriter) {
    const QString fifo = dir.filePath("valvepanel.conf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    InstallSettings::ReadResult read;
    EXPECT_TRUE(ReturnsWithin([&] { read = InstallSettings::ReadFile(fifo.toStdString()); }));
    EXPECT_EQ(read.Problem, "is not a settings file");
    EXPECT_EQ(read.Values.ServicePwd, "");
}

TEST(InstallSettings, DefaultPathIsTheBuildTimeOne) {
    // Only checks that the path is absolute, whatever it was built with.
    EXPECT_FALSE(InstallSettings::DefaultFilePath().empty());
    EXPECT_EQ(InstallSettings::DefaultFilePath().front(), '/');
}

TEST(InstallSettings, ServiceSwitchIsTheWholeCommandLineExactly) {
    InstallSettings::Replace({"", "", "Sv7x!"});
    EXPECT_TRUE(InstallSettings::IsServiceSwitch("Sv7x!"));
    // The match is exact: case, trailing arguments, a leading space and a shorter prefix all fail.
    for (const char* other : {"sv7x!", "Sv7x! 1 3", " Sv7x!", "Sv7x", ""})
        EXPECT_FALSE(InstallSettings::IsServiceSwitch(other)) << other;
}

TEST(InstallSettings, MissingOrMalformedServiceSwitchMatchesNothing) {
    struct Case {
        const char* sw;
        const char* line;
    };
    // Going by these cases, a switch that is empty, has four or six characters, or contains a
    // space matches nothing, not even its own text.
    for (const Case c :
         {Case{"", ""}, Case{"abcd", "abcd"}, Case{"abcdef", "abcdef"}, Case{"ab cd", "ab cd"}}) {
        InstallSettings::Replace({"", "", c.sw});
        EXPECT_FALSE(InstallSettings::IsServiceSwitch(c.line)) << c.sw;
    }
    // Five characters in seven UTF-8 bytes are accepted, so the length is counted in characters,
    // not bytes.
    InstallSettings::Replace({"", "",
                              "gr\xC3\xBC\xC3\x9F"
                              "e"}); // five letters, seven bytes
    EXPECT_TRUE(InstallSettings::IsServiceSwitch("gr\xC3\xBC\xC3\x9F"
                                                 "e"));
    // Resets the values so that later tests start with no switch set.
    InstallSettings::Replace({});
}

} // namespace
