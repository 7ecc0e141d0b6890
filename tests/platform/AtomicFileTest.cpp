/*
 * Checks AtomicFile. Content is written through an AtomicFile object, or in one step with Save,
 * and replaces the target only when committed. Discard, or destruction without Commit, keeps the
 * old file and leaves no temporary file behind. A target that is not a regular file is refused
 * with a reason and left unchanged. Save returns an empty string on success and the reason
 * otherwise. Entries lists everything in the test folder, so a leftover temporary file would show
 * up.
 */
#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray Contents(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }
    QTemporaryDir dir;
};

TEST_F(AtomicFileTest, SaveReplacesTheFileWhole) {
    EXPECT_EQ(AtomicFile::Save(Path("a.txt"), "old"), "");
    EXPECT_EQ(AtomicFile::Save(Path("a.txt"), "new\r\n"), "");
    EXPECT_EQ(Contents(Path("a.txt")), "new\r\n");
    EXPECT_EQ(Entries(), QStringList{"a.txt"});
}

// After Discard, both Write and Commit return false. The second block drops its object without
// committing.
TEST_F(AtomicFileTest, AFileGivenUpLeavesTheOldOneAndNoTemporaryFile) {
    ASSERT_EQ(AtomicFile::Save(Path("a.csv"), "kept"), "");
    {
        AtomicFile file(Path("a.csv"));
        EXPECT_TRUE(file.Write("half of"));
        file.Discard();
        EXPECT_FALSE(file.Write(" it"));
        EXPECT_FALSE(file.Commit());
    }
    {
        AtomicFile dropped(Path("a.csv"));
        dropped.Write("never committed");
    }
    EXPECT_EQ(Contents(Path("a.csv")), "kept");
    EXPECT_EQ(Entries(), QStringList{"a.csv"});
}

// A FIFO, a folder and /dev/null are all refused, and the FIFO and folder keep their kinds.
TEST_F(AtomicFileTest, ATargetThatIsNoRegularFileIsRefusedAndStaysAsItWas) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(Path("folder")));
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AtomicFile::Save(Path(name), "x"), "it is not a regular file");
    }
    EXPECT_FALSE(QFileInfo(Path("fifo")).isFile());
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
    EXPECT_EQ(AtomicFile::Save("/dev/null", "x"), "it is not a regular file");
}

// The missing folder is not created on the way.
TEST_F(AtomicFileTest, AFolderThatCannotBeWrittenGivesTheReason) {
    const QString reason = AtomicFile::Save(Path("missing/a.txt"), "x");
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path("missing")));
}

} // namespace
