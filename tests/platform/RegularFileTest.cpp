/*
 * Checks RegularFile::Read and RegularFile::Refusal on files in a temporary folder: a regular file
 * read directly and through a link, device nodes, a FIFO, a folder, a file above the size limit
 * and a missing path. Read returns Bytes and an Error text; Refusal gives only the refusal text,
 * so a missing file is an error to Read but no refusal. Every read runs under ReturnsWithin, so a
 * read that blocks on a FIFO or never ends on a device fails the test instead of hanging it.
 */
#include "RegularFile.h"

#include "Within.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The QFile closes when it leaves scope, so the bytes are on disk before the returned path is
    // read.
    QString Write(const char* name, const QByteArray& bytes) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString Fifo(const char* name) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(Path(name)).constData(), 0600), 0);
        return Path(name);
    }
    // Read, guarded against a read that never returns.
    RegularFile::ReadResult Read(const QString& path, qint64 limit) {
        // The result sits behind a shared pointer captured by value with path and limit, so the
        // lambda holds no reference into this frame.
        auto result = std::make_shared<RegularFile::ReadResult>();
        EXPECT_TRUE(ReturnsWithin([path, limit, result] { *result = RegularFile::Read(path, limit); }))
            << path.toStdString() << " blocked";
        return *result;
    }
    QTemporaryDir dir;
};

TEST_F(RegularFileTest, ARegularFileIsReadWholeAlsoThroughALink) {
    const QString file = Write("a.kv7", "; KV7\r\n1 2\r\n");
    EXPECT_EQ(Read(file, 100).Bytes, "; KV7\r\n1 2\r\n");
    EXPECT_EQ(Read(file, 100).Error, "");
    ASSERT_TRUE(QFile::link(file, Path("link.kv7")));
    EXPECT_EQ(Read(Path("link.kv7"), 100).Bytes, "; KV7\r\n1 2\r\n");
    EXPECT_EQ(Read(Write("empty", ""), 100).Error, "");
    EXPECT_EQ(RegularFile::Refusal(file, 100), "");
}

TEST_F(RegularFileTest, WhatIsNoRegularFileIsRefusedAtOnce) {
    // A link to /dev/zero with a data file's name is refused too, so the check goes by what the
    // link names.
    ASSERT_TRUE(QFile::link("/dev/zero", Path("zero.kv7")));
    ASSERT_TRUE(QDir().mkpath(Path("folder.kv7")));
    for (const QString& path : {QStringLiteral("/dev/zero"), QStringLiteral("/dev/null"), Path("zero.kv7"),
                                Fifo("fifo.kv7"), Path("folder.kv7")}) {
        SCOPED_TRACE(path.toStdString());
        // The limit is 1 MiB (1 << 20), so each refusal here is for the file's type and not its
        // size.
        const RegularFile::ReadResult read = Read(path, 1 << 20);
        EXPECT_EQ(read.Error, "it is not a regular file");
        EXPECT_TRUE(read.Bytes.isEmpty());
        EXPECT_EQ(RegularFile::Refusal(path, 1 << 20), "it is not a regular file");
    }
}

TEST_F(RegularFileTest, AFileLargerThanTheLimitIsRefused) {
    // 101 bytes are refused at a limit of 100 but read whole at 101, so the limit itself is
    // allowed.
    const QString file = Write("big", QByteArray(101, 'x'));
    EXPECT_EQ(Read(file, 100).Error, "it is larger than 100 bytes");
    EXPECT_TRUE(Read(file, 100).Bytes.isEmpty());
    EXPECT_EQ(RegularFile::Refusal(file, 100), "it is larger than 100 bytes");
    EXPECT_EQ(Read(file, 101).Bytes.size(), 101);
}

TEST_F(RegularFileTest, AMissingFileGivesTheSystemsReasonToReadAndNoRefusal) {
    // Read reports the system's text for the missing file, while Refusal gives nothing.
    EXPECT_EQ(Read(Path("missing"), 100).Error, "No such file or directory");
    EXPECT_EQ(RegularFile::Refusal(Path("missing"), 100), "");
}

} // namespace
