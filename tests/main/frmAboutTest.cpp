/*
 * Checks the info dialog through its single instance: its title, version texts and captions, the
 * registration of its device-value widgets in ControlRegistry, and closing it with OK or Return.
 * SetUp creates the offscreen application before any widget is built. TearDown deletes the single
 * windows after every case, so state left by one case does not carry into the next.
 */
#include "OffscreenApp.h"

#include "ControlRegistry.h"
#include "SingleWindow.h"
#include "frmAbout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override { OffscreenApp(); }
    void TearDown() override { SingleWindows::DeleteAll(); }
};

TEST_F(AboutBox, ShowsTheProgramVersionAndItsCaptions) {
    frmAbout& about = frmAbout::instance();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.windowTitle(), "Info");
    EXPECT_EQ(about.txtRCVersion->text(), "2.16");
    EXPECT_EQ(frmAbout::RCVersion(), "2.16");
    EXPECT_EQ(about.LbRCVersion->text(), " RC KV7 SW Version");
    EXPECT_EQ(about.LbValvecomVersion->text(), " Valvecom SW Version");
    // The file-version box exists but is hidden inside the dialog.
    EXPECT_FALSE(about.txtRCVersionFile->isVisibleTo(&about));
    std::vector<std::string> captions;
    for (const QLabel* label : about.findChildren<QLabel*>())
        captions.push_back(label->text().toStdString());
    for (const char* caption : {" HART Revision", " Device Revision", " Device Unique ID", " DSP SW Version"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << caption;
}

TEST_F(AboutBox, OfferItsDeviceValuesToTheRedisplay) {
    frmAbout& about = frmAbout::instance();
    // The registry must return the very widgets of the dialog, an indexed family (LbVar 572) as
    // well as a single widget looked up without an index.
    EXPECT_EQ(ControlRegistry::Find(Window::About, Family::LbVar, 572), about.LbVar[572]);
    EXPECT_EQ(ControlRegistry::Find(Window::About, Family::TUniqueID), about.TUniqueID);
}

// The box opens on OK, with no version box selected as if it were to be typed over.
TEST_F(AboutBox, OpensOnOk) {
    frmAbout& about = frmAbout::instance();
    // The dialog is opened twice, so the focus on OK and the absence of any selection must be set
    // again on every showing, not only when the dialog is built.
    for (int opening = 0; opening < 2; ++opening) {
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        EXPECT_EQ(about.focusWidget(), about.CmdOK) << opening;
        for (const QLineEdit* box : about.findChildren<QLineEdit*>())
            EXPECT_FALSE(box->hasSelectedText()) << box->objectName().toStdString();
        QTest::keyClick(&about, Qt::Key_Return);
        EXPECT_FALSE(about.isVisible()) << opening;
    }
}

TEST_F(AboutBox, OkHidesIt) {
    frmAbout& about = frmAbout::instance();
    about.show();
    about.CmdOK->click();
    EXPECT_FALSE(about.isVisible());
    // After OK, instance() must still return the same object, so OK only hides the dialog and does
    // not delete it.
    EXPECT_EQ(&frmAbout::instance(), &about);
}

} // namespace
