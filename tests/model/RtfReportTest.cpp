/*
 * Checks RtfReport. Text escapes device strings for RTF, and Save writes a report file whole,
 * returning an empty QString on success or a reason that names the path.
 */
#include "RtfReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Braces and backslashes get a backslash. Characters outside printable ASCII, tab and DEL
// included, become \'hh of their Windows-1252 byte. A character with no such byte becomes '?'.
TEST(RtfReport, TextsFromTheDeviceAreWrittenAsRtfText) {
    EXPECT_EQ(RtfReport::Text("A{B}\\C"), "A\\{B\\}\\\\C");
    EXPECT_EQ(RtfReport::Text("Zoé 5°C €"), "Zo\\'e9 5\\'b0C \\'80");
    EXPECT_EQ(RtfReport::Text("a\tb\x7f"), "a\\'09b\\'7f");
    EXPECT_EQ(RtfReport::Text("中"), "?");
}

// The second, shorter save must leave no tail of the older content.
TEST(RtfReport, AReportReplacesTheFileWhole) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("report.rtf");
    ASSERT_EQ(RtfReport::Save(path, "an older report, longer than the new one"), QString());
    EXPECT_EQ(RtfReport::Save(path, "{\\rtf1 new}"), QString());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("{\\rtf1 new}"));
}

// The folder "missing" does not exist, so the save fails. The reason starts with the report's
// path, and no file is left behind.
TEST(RtfReport, AFailedWriteSaysWhichReportAndLeavesNoFile) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("missing/report.rtf");
    const QString reason = RtfReport::Save(path, "{\\rtf1 }");
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Report %1 not written: ").arg(path)))
        << reason.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
