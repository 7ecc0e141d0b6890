/*
 * Checks that Valvecom calls functions of a shared library found by file name in the
 * searchFolders, in their order, and that failures are raised as Valvecom::Missing carrying a
 * number, the library, the function and a message. The Loader fixture puts the default file name
 * back after each test; LoaderInFolders also points the program folder at a temporary bin with
 * share/valvepanel beside it and resets it afterwards. The tests call the real library,
 * libvalvecom_stub.so (which answers getRcDLLVersion but lacks getShortIeeeINV), a name that no
 * folder holds, and a file that is no library.
 */
#include "ValvecomLoader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Every test names the library it wants; the next one starts from the default.
class Loader : public ::testing::Test {
protected:
    // The file name a test sets would otherwise hold for the next test.
    void TearDown() override { Valvecom::setLibraryFileName(QStringLiteral("libvalvecom.so")); }

    // Runs call and returns what it raised.
    template <typename Call> static Valvecom::Missing raised(Call call) {
        // Only Missing is caught, and any other exception reaches gtest; when nothing is thrown, a
        // failure is recorded and a Missing with number 0 and empty texts lets the caller's checks
        // go on.
        try {
            call();
        } catch (const Valvecom::Missing& missing) {
            return missing;
        }
        ADD_FAILURE() << "nothing raised";
        return Valvecom::Missing(0, {}, {}, {});
    }

    // The second search folder; LoaderInFolders::SetUp checks it is share/valvepanel beside the
    // program folder.
    static QString shareFolder() { return Valvecom::searchFolders().at(1); }
};

TEST_F(Loader, CallsTheRealFunctionsByName) {
    EXPECT_EQ(Valvecom::libraryFileName(), "libvalvecom.so");
    EXPECT_EQ(Valvecom::getRcDLLVersion(), 1.12f);

    // {0x80, 0x00} gives -32768 signed and 32768 (0x8000) unsigned, so the first byte is read as
    // the high byte.
    const uint8_t word[] = {0x80, 0x00};
    int16_t signedWord = 0;
    int32_t unsignedWord = 0;
    EXPECT_EQ(Valvecom::getShortIeeeINV(word, &signedWord), 0);
    EXPECT_EQ(Valvecom::getUShortIeeeINV(word, &unsignedWord), 0);
    EXPECT_EQ(signedWord, -32768);
    EXPECT_EQ(unsignedWord, 32768);

    // Four 0xFF bytes give -1 signed and 4294967295, which is 2^32 - 1, unsigned.
    const uint8_t ones[] = {0xFF, 0xFF, 0xFF, 0xFF};
    double asLong = 0, asULong = 0;
    Valvecom::getLongDIeeeINV(ones, &asLong);
    Valvecom::getULongDIeeeINV(ones, &asULong);
    EXPECT_EQ(asLong, -1);
    EXPECT_EQ(asULong, 4294967295.0);

    const double value = 2.9;
    const uint16_t half = 0x1234;
    uint8_t four[4] = {}, two[2] = {};
    Valvecom::getBytesULongDIeeeINV(&value, four);
    Valvecom::getBytesUShortIeeeINV(&half, two);
    EXPECT_EQ(four[3], 2);
    EXPECT_EQ(two[0], 0x12);

    // Each conversion returns 1 here; the stamp from DT2DTSerial is fed back to DTSerial2DT, which
    // must give month 3 again, and hi and lo from DT2DTSerial2 go back through DTSerial2DT2 to
    // year 2001.
    double stamp = 0;
    int32_t hi = 0, lo = 0;
    EXPECT_EQ(Valvecom::DT2DTSerial(1, 3, 2000, 0, 0, 0, &stamp), 1);
    EXPECT_EQ(stamp, 5184000);
    EXPECT_EQ(Valvecom::DT2DTSerial2(1, 1, 2001, 0, 0, 0, &hi, &lo), 1);
    EXPECT_EQ(hi, 482);
    EXPECT_EQ(lo, 34048);
    uint8_t day = 0, month = 0, hour = 0, minute = 0, second = 0;
    uint16_t year = 0;
    EXPECT_EQ(Valvecom::DTSerial2DT(&day, &month, &year, &hour, &minute, &second, stamp), 1);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(Valvecom::DTSerial2DT2(&day, &month, &year, &hour, &minute, &second, hi, lo), 1);
    EXPECT_EQ(year, 2001);
}

TEST_F(Loader, MissingFunctionNamesTheFunction) {
    // A version of 2.5 shows that libvalvecom_stub.so, not the real library, was loaded.
    Valvecom::setLibraryFileName(QStringLiteral("libvalvecom_stub.so"));
    EXPECT_EQ(Valvecom::getRcDLLVersion(), 2.5f); // the stub, not the real library
    // The library lacks getShortIeeeINV, so the call raises before any pointer is used.
    const auto missing = raised([] {
        int16_t word;
        Valvecom::getShortIeeeINV(nullptr, &word);
    });
    EXPECT_EQ(missing.number(), Valvecom::Missing::FunctionNotFound);
    EXPECT_EQ(missing.number(), 453);
    EXPECT_EQ(missing.function(), "getShortIeeeINV");
    // A library that was found is reported by its full path; an absent one is reported by its bare
    // name, as MissingLibraryIsAnErrorNotACrash checks.
    EXPECT_TRUE(missing.library().endsWith("/libvalvecom_stub.so"));
    EXPECT_NE(std::string(missing.what()).find("getShortIeeeINV"), std::string::npos);
    // The library stays usable for what it has.
    EXPECT_EQ(Valvecom::getRcDLLVersion(), 2.5f);
}

TEST_F(Loader, MissingLibraryIsAnErrorNotACrash) {
    Valvecom::setLibraryFileName(QStringLiteral("libvalvecom_absent.so"));
    const auto missing = raised([] { Valvecom::getRcDLLVersion(); });
    EXPECT_EQ(missing.number(), Valvecom::Missing::FileNotFound);
    EXPECT_EQ(missing.library(), "libvalvecom_absent.so");
    EXPECT_EQ(missing.function(), "getRcDLLVersion");
    const std::string text = missing.what();
    // The message names the full path tried in each search folder.
    for (const QString& folder : Valvecom::searchFolders())
        EXPECT_NE(text.find(QDir(folder).filePath("libvalvecom_absent.so").toStdString()), std::string::npos)
            << text;
}

// A program folder and its share folder of the test's own, so no test
// writes beside the build's programs and two runs never meet.
class LoaderInFolders : public Loader {
protected:
    // Makes bin and share/valvepanel under the temporary root and makes bin the program folder
    // before checking the share folder.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(root.filePath("bin")));
        ASSERT_TRUE(QDir().mkpath(root.filePath("share/valvepanel")));
        Valvecom::setProgramFolder(root.filePath("bin"));
        ASSERT_EQ(shareFolder(), root.filePath("share/valvepanel"));
    }
    void TearDown() override {
        // An empty program folder brings back the default folders before the base TearDown
        // restores the file name.
        Valvecom::setProgramFolder({});
        Loader::TearDown();
    }
    // The build's test stub, which lacks most functions, where the real program is.
    const QString stub = QDir(Valvecom::searchFolders().at(0)).filePath("libvalvecom_stub.so");
    QTemporaryDir root;
};

// An installed panel keeps its library in ../share/valvepanel beside the program.
TEST_F(LoaderInFolders, FindsTheLibraryInTheShareFolder) {
    // The copy exists only in the share folder under a new name, so loading it shows that folder
    // is searched.
    ASSERT_TRUE(QFile::copy(stub, QDir(shareFolder()).filePath("libvalvecom_shared_copy.so")));
    Valvecom::setLibraryFileName(QStringLiteral("libvalvecom_shared_copy.so"));
    EXPECT_EQ(Valvecom::getRcDLLVersion(), 2.5f);
}

// The program's own folder comes first.
TEST_F(LoaderInFolders, TheProgramsFolderComesBeforeTheShareFolder) {
    // The same name is a working library in bin and plain text in share; version 2.5 shows bin's
    // copy is the one loaded.
    ASSERT_TRUE(QFile::copy(stub, root.filePath("bin/libvalvecom_twice.so")));
    QFile broken(QDir(shareFolder()).filePath("libvalvecom_twice.so"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    Valvecom::setLibraryFileName(QStringLiteral("libvalvecom_twice.so"));
    EXPECT_EQ(Valvecom::getRcDLLVersion(), 2.5f);
}

TEST_F(LoaderInFolders, FileThatIsNoLibraryIsAnError) {
    // A file that loads as no library raises LoadFailed with its full path.
    const QString broken = QDir(shareFolder()).filePath("libvalvecom_broken.so");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    Valvecom::setLibraryFileName(QStringLiteral("libvalvecom_broken.so"));
    const auto missing = raised([] { Valvecom::getRcDLLVersion(); });
    EXPECT_EQ(missing.number(), Valvecom::Missing::LoadFailed);
    EXPECT_EQ(missing.library(), broken);
}

} // namespace
