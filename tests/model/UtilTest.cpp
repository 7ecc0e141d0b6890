/*
 * Checks the Util helpers. The Hex functions produce fixed-width digits. WriteLog writes stamped
 * CRLF lines to the log file and can show a box through the installed Prompt::Prompter.
 * LogFilePath falls back to a default when the path is empty, and NowText gives a month-first date
 * and time. RecordingPrompter captures each box together with the log file's content at that
 * moment, which shows whether the line was written first. WriteLogTest points the log into a
 * temporary folder and clears the path after each test.
 */
#include "Util.h"
#include "Prompt.h"
#include "Within.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// The argument is taken as two's complement and cut to its last 2, 4 or 8 upper-case hex digits,
// zero padded. So 256 gives "00" and INT32_MIN gives "80000000".
TEST(Hex, PadsAndCutsTheTwosComplementDigits) {
    EXPECT_EQ(Util::Hex2(10), "0A");
    EXPECT_EQ(Util::Hex2(-1), "FF");
    EXPECT_EQ(Util::Hex2(256), "00");
    EXPECT_EQ(Util::Hex2(0x1AB), "AB");
    EXPECT_EQ(Util::Hex4(-1), "FFFF");
    EXPECT_EQ(Util::Hex4(65536), "0000");
    EXPECT_EQ(Util::Hex4(255), "00FF");
    EXPECT_EQ(Util::Hex8(-1), "FFFFFFFF");
    EXPECT_EQ(Util::Hex8(255), "000000FF");
    EXPECT_EQ(Util::Hex8(INT32_MIN), "80000000");
}

// Returns an empty string when the file cannot be opened, for example when the log was never
// created.
std::string readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// Records each box together with what the log file held when it was shown.
class RecordingPrompter : public Prompt::Prompter {
public:
    struct Box {
        std::string text, title;
        Prompt::Icon icon;
        std::string logAtShow;
    };
    // Installs itself on construction. The destructor installs nullptr, so later tests see no
    // prompter.
    explicit RecordingPrompter(QString logPath) : logPath_(std::move(logPath)) { Prompt::Install(this); }
    ~RecordingPrompter() override { Prompt::Install(nullptr); }
    void ShowMessage(const std::string& text, const std::string& title, Prompt::Icon icon) override {
        // Reading the log here records what was on disk when the box appeared, not after WriteLog
        // returned.
        boxes.push_back({text, title, icon, readFile(logPath_)});
    }
    std::vector<Box> boxes;

private:
    QString logPath_;
};

class WriteLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The subfolders do not exist yet. The first test finds the log at this path, so WriteLog
        // creates them.
        logPath = dir.filePath("sub/folder/valvepanel_orvan.log");
        Util::SetLogFilePath(logPath.toStdString());
    }
    void TearDown() override { Util::SetLogFilePath(""); }

    QTemporaryDir dir;
    QString logPath;
};

TEST_F(WriteLogTest, WritesOneStampedCrLfLinePerCallInOrder) {
    RecordingPrompter prompter(logPath);
    Util::WriteLog("first message", false);
    Util::WriteLog("second", false);

    const std::string log = readFile(logPath);
    static const QRegularExpression line(
        R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d first message\r\n\d\d/\d\d/\d{4} \d\d:\d\d:\d\d second\r\n$)");
    EXPECT_TRUE(line.match(QString::fromStdString(log)).hasMatch()) << log;
    // With false as the second argument, no box is shown.
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(WriteLogTest, ShowsTheBoxAfterTheLineIsWritten) {
    RecordingPrompter prompter(logPath);
    Util::WriteLog("HART timeout", true);

    ASSERT_EQ(prompter.boxes.size(), 1u);
    const auto& box = prompter.boxes[0];
    EXPECT_EQ(box.text, "HART timeout");
    // A box always gets the title "Log Message" and the exclamation icon.
    EXPECT_EQ(box.title, "Log Message");
    EXPECT_EQ(box.icon, Prompt::Icon::Exclamation);
    EXPECT_NE(box.logAtShow.find(" HART timeout\r\n"), std::string::npos) << box.logAtShow;
}

TEST_F(WriteLogTest, LineBreaksInsideTheMessageStayOnOneLine) {
    RecordingPrompter prompter(logPath);
    Util::WriteLog("two\n\rlines", true);

    const std::string log = readFile(logPath);
    // Skips the 19-character stamp and its blank. Each of \n and \r becomes a blank in the file,
    // while the box keeps the text unchanged.
    EXPECT_EQ(log.substr(20), "two  lines\r\n");
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "two\n\rlines");
}

TEST_F(WriteLogTest, AnUnwritableLogIsSkippedAndTheBoxStillShows) {
    // A regular file where the log's folder should be: neither the folder nor the log can be made.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = dir.filePath("blocker/valvepanel_orvan.log");
    Util::SetLogFilePath(unwritable.toStdString());
    RecordingPrompter prompter(unwritable);

    Util::WriteLog("lost line", true);

    // The failed write is dropped without creating the file or blocking the box.
    EXPECT_FALSE(QFile::exists(unwritable));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "lost line");
}

// Opening a FIFO to append waits for a reader: the panel would freeze at its
// first log line.
TEST_F(WriteLogTest, ALogPathThatHoldsNoRegularFileIsSkippedAtOnce) {
    const QString fifo = dir.filePath("fifo.log");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Util::SetLogFilePath(fifo.toStdString());
    RecordingPrompter prompter(fifo);
    // WriteLog must return instead of waiting on the FIFO, and it shows no box because show was
    // false.
    EXPECT_TRUE(ReturnsWithin([] { Util::WriteLog("not written", false); }));
    EXPECT_TRUE(prompter.boxes.empty());
}

// An empty path selects the default. The path is cleared again at the end so other tests start
// from the default.
TEST(LogFilePath, DefaultsToTheApplicationDataFolder) {
    Util::SetLogFilePath("");
    const std::string path = Util::LogFilePath();
    EXPECT_TRUE(path.ends_with("/valvepanel_orvan.log")) << path;
    Util::SetLogFilePath("/tmp/x.log");
    EXPECT_EQ(Util::LogFilePath(), "/tmp/x.log");
    Util::SetLogFilePath("");
}

TEST(NowText, IsMonthFirstDateAndTime) {
    // The month comes first and is limited to 01–12, which tells it apart from a day-first form on
    // most days.
    static const QRegularExpression form(R"(^(0[1-9]|1[0-2])/\d\d/\d{4} \d\d:\d\d:\d\d$)");
    const std::string now = Util::NowText();
    EXPECT_TRUE(form.match(QString::fromStdString(now)).hasMatch()) << now;
}

} // namespace
