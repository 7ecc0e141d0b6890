/*
 * Tests for the communication selection dialog, which chooses a link mode, a serial port and a
 * speed. The fixture points the settings at a file in a temporary directory and swaps port
 * enumeration for a vector the test can edit. It also counts the ticks of the dialog's 100 ms
 * timer, so a test can wait until the port list refresh has seen a change. The tests cover
 * preselection from stored settings, what a refresh does to the list and the selection, and what
 * OK, closing and a modal start leave in General and in the settings.
 */
#include "FrmSelezione.h"
#include "General.h"
#include "RunState.h"
#include "Settings.h"
#include "WindowTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Gives the list's texts in order, for comparison with a QStringList.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// A fresh dialog: one that an earlier test used keeps its lists.
FrmSelezione& FreshDialog() {
    // This runs as the fixture's member initialiser, so it happens before SetUp; the application
    // is created before the dialog.
    OffscreenApp();
    SingleWindows::DeleteAll();
    return FrmSelezione::instance();
}

// The dialog on a port list of the test's own and a settings file of its own.
class FrmSelezioneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts with no stored file; the closing test checks that none gets written.
        Settings::SetFilePath(dir.filePath("valvepanel.conf"));
        // The lambda returns the current contents of ports at each call, so changing ports changes
        // what the next refresh sees.
        dlg.PortLister = [this] { return ports; };
        // Connected after the dialog's own handler, so it counts finished refreshes.
        QObject::connect(dlg.Timer1, &QTimer::timeout, [this] { ++refreshes; });
        ResetRunState();
    }
    void TearDown() override {
        // Its port refresh would go on calling this test's port list.
        SingleWindows::DeleteAll();
        Settings::SetFilePath(QString());
        ResetRunState();
    }
    void Store(const QString& mode, const QString& port) {
        Settings::SaveSetting("Config", "ModCom", mode);
        Settings::SaveSetting("Config", "PortCom", port);
    }
    QString Port() const { return dlg.CmbPorta->currentText(); }
    // Waits until the port list refresh has run once more: it has seen the
    // list the test has just changed.
    void Refresh() {
        // qWaitFor processes events until the count rises, and fails on its timeout if the timer
        // never fires.
        const int from = refreshes;
        ASSERT_TRUE(QTest::qWaitFor([&] { return refreshes > from; }));
    }

    QTemporaryDir dir;
    FrmSelezione& dlg = FreshDialog();
    Strings ports{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"};
    int refreshes = 0;
};

// With nothing stored, the first mode, the first port and 57600 are chosen. Cancelled stays true
// until OK.
TEST_F(FrmSelezioneTest, FirstStartPreselectsRS232TheFirstPortAnd57600) {
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Select Communication");
    EXPECT_EQ(Items(dlg.CmbSelezione), (QStringList{"RS232", "HART Modem"}));
    EXPECT_EQ(dlg.CmbSelezione->currentText(), "RS232");
    EXPECT_EQ(Items(dlg.CmbPorta), (QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"}));
    EXPECT_EQ(Port(), "/dev/ttyS0");
    EXPECT_EQ(Items(dlg.CmbSerialSpeed), (QStringList{"9600", "19200", "38400", "57600", "115200"}));
    EXPECT_EQ(dlg.CmbSerialSpeed->currentText(), "57600");
    EXPECT_TRUE(dlg.Cancelled);
    EXPECT_TRUE(dlg.Timer1->isActive());
    EXPECT_EQ(dlg.Timer1->interval(), 100);
}

TEST_F(FrmSelezioneTest, StoredChoiceIsPreselected) {
    struct Case {
        QString mode, port;
        QString shownMode, shownPort;
    } cases[] = {
        {"1", "/dev/ttyUSB1", "HART Modem", "/dev/ttyUSB1"},
        {"1", "/dev/ttyUSB4", "HART Modem", "/dev/ttyS0"}, // port gone: the first
        {"0", "2", "RS232", "/dev/ttyS0"},                 // an old setting: COM2 is ttyS1, not there
        {"0", "1", "RS232", "/dev/ttyS0"},                 // COM1
        {"7", "/dev/ttyUSB0", "RS232", "/dev/ttyUSB0"},    // no such mode
        {"abc", "/dev/ttyUSB0", "RS232", "/dev/ttyUSB0"},
    };
    // The same dialog is shown and hidden for each case, so preselection must happen at every
    // show, not only when the dialog is created.
    for (const auto& c : cases) {
        Store(c.mode, c.port);
        dlg.show();
        EXPECT_EQ(dlg.CmbSelezione->currentText(), c.shownMode) << c.mode.toStdString();
        EXPECT_EQ(Port(), c.shownPort) << c.port.toStdString();
        dlg.hide();
    }
}

TEST_F(FrmSelezioneTest, PortPluggedInOrOutWhileOpenIsShownAndTheSelectionKept) {
    Store("0", "/dev/ttyUSB0");
    dlg.show();
    // The count goes from 3 to 4, and the selection is kept by its text. When the selected port
    // disappears, the first port is selected.
    ports.push_back("/dev/ttyACM0");
    Refresh();
    EXPECT_EQ(Items(dlg.CmbPorta).size(), 4);
    EXPECT_EQ(Port(), "/dev/ttyUSB0");
    ports = {"/dev/ttyS0", "/dev/ttyACM0"}; // the selected adapter unplugged
    Refresh();
    EXPECT_EQ(Items(dlg.CmbPorta), (QStringList{"/dev/ttyS0", "/dev/ttyACM0"}));
    EXPECT_EQ(Port(), "/dev/ttyS0");
}

// Only the number of ports is compared, so a renamed port with the same count leaves the old names
// shown.
TEST_F(FrmSelezioneTest, SameNumberOfPortsLeavesTheListAsItIs) {
    dlg.show();
    ports = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB2"};
    Refresh();
    EXPECT_EQ(Items(dlg.CmbPorta), (QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"}));
}

// A list that was empty when the dialog opened stays empty even after a port appears, and OK
// stores an empty port.
TEST_F(FrmSelezioneTest, NoPortAtOpeningStaysEmptyAndOkUsesNoPort) {
    ports.clear();
    dlg.show();
    ports = {"/dev/ttyUSB0"};
    Refresh();
    EXPECT_EQ(dlg.CmbPorta->count(), 0);
    QTest::mouseClick(dlg.CmdConferma, Qt::LeftButton);
    EXPECT_FALSE(dlg.Cancelled);
    EXPECT_EQ(General::PortCom, "");
    EXPECT_EQ(Settings::GetSetting("Config", "PortCom", "none"), "");
}

// The chosen speed is used for this run only; the next show goes back to 57600.
TEST_F(FrmSelezioneTest, OkSetsTheLinkAndStoresModeAndPortButNotTheSpeed) {
    dlg.show();
    dlg.CmbSelezione->setCurrentIndex(1);
    dlg.CmbPorta->setCurrentIndex(2);
    dlg.CmbSerialSpeed->setCurrentText("9600");
    QTest::mouseClick(dlg.CmdConferma, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.Cancelled);
    EXPECT_FALSE(dlg.Timer1->isActive());
    EXPECT_EQ(General::ModCom, General::LinkHart);
    EXPECT_EQ(General::PortCom, "/dev/ttyUSB1");
    EXPECT_EQ(General::SerialSpeed, 9600);
    EXPECT_EQ(Settings::GetSetting("Config", "ModCom"), "1");
    EXPECT_EQ(Settings::GetSetting("Config", "PortCom"), "/dev/ttyUSB1");
    EXPECT_EQ(Settings::GetSetting("Config", "SerialSpeed", "none"), "none");

    dlg.show(); // the next start
    EXPECT_EQ(dlg.CmbSelezione->currentText(), "HART Modem");
    EXPECT_EQ(Port(), "/dev/ttyUSB1");
    EXPECT_EQ(dlg.CmbSerialSpeed->currentText(), "57600");
}

// Closing leaves the mode at LinkNotChosen and stops the refresh timer.
TEST_F(FrmSelezioneTest, ClosingTheWindowCancelsAndStoresNothing) {
    dlg.show();
    dlg.CmbSelezione->setCurrentIndex(1);
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.Cancelled);
    EXPECT_FALSE(dlg.Timer1->isActive());
    EXPECT_EQ(General::ModCom, General::LinkNotChosen);
    EXPECT_FALSE(QFile::exists(Settings::FilePath()));
}

// The modal answer finds the button by its object name; stored mode "1" becomes LinkHart.
TEST_F(FrmSelezioneTest, ShownModalAsAtStartUp) {
    Store("1", "/dev/ttyUSB0");
    AnswerModal([this] { dlg.exec(); },
                [](QWidget* modal) { modal->findChild<QPushButton*>("CmdConferma")->click(); });
    EXPECT_FALSE(dlg.Cancelled);
    EXPECT_EQ(General::ModCom, General::LinkHart);
    EXPECT_EQ(General::PortCom, "/dev/ttyUSB0");
    EXPECT_EQ(General::SerialSpeed, 57600);
}

} // namespace
