// The main window as the HART engine and the Modbus layer see it, installed by
// the start-up.
#include "StartupTestSupport.h"

#include "CommView.h"
#include "HartView.h"
#include "ParFileMode.h"

#include <QSignalSpy>

namespace {

// Read once when the test program starts and shared by every case; SetUp passes it to Start after
// a leading "0 " argument.
const std::string NoPort = UnopenablePort();

class WindowViews : public StartedPanel {
protected:
    // The mode setting is saved before Start runs, so whatever the start-up reads for the HART
    // timing mode is "1"; the timing-mode case asserts HartMode() is 1 on that basis.
    void SetUp() override {
        StartedPanel::SetUp();
        Settings::SaveSetting("HART", "SendReceiveMode", "1");
        ASSERT_TRUE(W().Start("0 " + NoPort));
        // Message boxes recorded while starting are dropped, so each case sees only the boxes it
        // causes itself.
        prompter.boxes.clear();
    }
    HartView& Hart() { return HartViews::Get(); }
};

} // namespace

TEST_F(WindowViews, HartTextsReachTheirBoxes) {
    struct Case {
        void (HartView::*set)(const std::string&);
        std::function<QString()> shown;
    };
    // Each case pairs a setter of the view with the widget text it must land in; the table order
    // matters, because the checks after the loop name cases by their index.
    const std::vector<Case> cases{
        {&HartView::SetLongAddress, [&] { return W().txtLongAddress->text(); }},
        {&HartView::SetComando, [&] { return W().txtComando->text(); }},
        {&HartView::SetResponseCode, [&] { return W().txtResponseCode->text(); }},
        {&HartView::SetDeviceStatus, [&] { return W().txtDeviceStatus->text(); }},
        {&HartView::SetErrorCode, [&] { return W().txtErrorCode->text(); }},
        {&HartView::SetDebugBuf, [&] { return W().lblDebugBuf->text(); }},
        {&HartView::SetHartMessage, [&] { return W().txtHARTMessage->text(); }},
        {&HartView::SetHartTag, [&] { return W().txtHARTTag->text(); }},
        {&HartView::SetHartDesc, [&] { return W().txtHARTDesc->text(); }},
        {&HartView::SetHartDate, [&] { return W().txtHARTDate->text(); }},
        {&HartView::SetGroupCounter, [&] { return W().LBCounter->text(); }},
        {&HartView::SetHartRevision, [] { return frmAbout::instance().THARTRevision->text(); }},
        {&HartView::SetDeviceRevision, [] { return frmAbout::instance().TDeviceRevision->text(); }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each setter gets its own text, "text " plus the case index plus bytes outside ASCII, so
        // a setter wired to the wrong box, or a conversion that loses those bytes, fails with the
        // case index in the message.
        const std::string text = "text " + std::to_string(i) + " \xC3\xA9";
        (Hart().*cases[i].set)(text);
        EXPECT_EQ(cases[i].shown().toStdString(), text) << "case " << i;
    }
    // The indices follow the table: 0 is SetLongAddress, 7 SetHartTag, 8 SetHartDesc, 9
    // SetHartDate; reordering the table breaks these reads.
    EXPECT_EQ(Hart().LongAddress(), "text 0 \xC3\xA9");
    EXPECT_EQ(Hart().HartTag(), "text 7 \xC3\xA9");
    EXPECT_EQ(Hart().HartDesc(), "text 8 \xC3\xA9");
    EXPECT_EQ(Hart().HartDate(), "text 9 \xC3\xA9");
    // Three blanks and no other character are expected to count as a blank long address.
    Hart().SetLongAddress("   ");
    EXPECT_TRUE(HartViews::LongAddressBlank());
}

TEST_F(WindowViews, HartStateReachesTheWindow) {
    Hart().SetCommLed(General::ColorRed);
    // ColorRed is expected to show as RGB 255, 50, 50 on the LED shape.
    EXPECT_EQ(W().Shape1->color(), QColor(255, 50, 50));
    // The button is disabled by hand first, so its enabled state afterwards can only come from
    // SetPollEnabled.
    W().CmdPoll->setEnabled(false);
    Hart().SetPollEnabled(true);
    EXPECT_TRUE(W().CmdPoll->isEnabled());
    Hart().ShowDeviceWarning(true, "Device reset");
    EXPECT_TRUE(W().LbWarning->isVisible());
    EXPECT_TRUE(W().PictureWarning->isVisible());
    EXPECT_EQ(W().LbWarning->text(), "Device reset");
    Hart().ShowDeviceWarning(false, "");
    EXPECT_FALSE(W().LbWarning->isVisible());
    EXPECT_FALSE(W().PictureWarning->isVisible());
    EXPECT_EQ(Hart().Caption(), "Lumetra  (Pwd Level: 0)");
}

TEST_F(WindowViews, HartModeChosenByTheEngineIsStoredAsTheUsersChoice) {
    ASSERT_EQ(Hart().HartMode(), 1);
    EXPECT_EQ(Hart().HartModeText(), "Time Management (Performance)");
    // The spy proves that a mode set through the view does not emit activated, the user-choice
    // signal, while the choice is still written to the settings as "0".
    QSignalSpy activated(W().CmbHARTMode, &QComboBox::activated);
    Hart().SetHartMode(0);
    EXPECT_EQ(W().CmbHARTMode->currentIndex(), 0);
    EXPECT_EQ(Settings::GetSetting("HART", "SendReceiveMode"), "0");
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(WindowViews, BusyPointersComeAndGo) {
    // ArrowHourglass must give the busy cursor and Hourglass the wait cursor; after a single
    // Default call no override may remain, so switching between busy pointers must not leave extra
    // overrides stacked.
    Hart().SetPointer(HartView::Pointer::ArrowHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    Hart().SetPointer(HartView::Pointer::Hourglass);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Hart().SetPointer(HartView::Pointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowViews, CommunicationTimerIsSwitchedThroughTheView) {
    // The timer is expected to be stopped after the start-up, since Start was given a port that
    // cannot be opened.
    ASSERT_FALSE(W().TimerComDSP->isActive());
    Hart().SetCommTimerEnabled(true);
    EXPECT_TRUE(W().TimerComDSP->isActive());
    EXPECT_TRUE(Hart().CommTimerEnabled());
    {
        // While the pause object lives the timer is stopped; when it goes out of scope the timer
        // is running again, because it was running when the pause began.
        const CommTimerPause pause;
        EXPECT_FALSE(W().TimerComDSP->isActive());
    }
    EXPECT_TRUE(W().TimerComDSP->isActive());
    Hart().SetCommTimerEnabled(false);
    EXPECT_FALSE(Hart().CommTimerEnabled());
}

TEST_F(WindowViews, LinkCountersAndStatusBoxesReachTheWindow) {
    // IncreaseCounter is expected to read the caption as a number and write it back plus one: 41
    // becomes 42, and LbErr goes from its initial text to 1.
    Comm::SetCaption(LinkLabel::LBCounter, "41");
    Comm::IncreaseCounter(LinkLabel::LBCounter);
    EXPECT_EQ(W().LBCounter->text(), "42");
    Comm::IncreaseCounter(LinkLabel::LbErr);
    EXPECT_EQ(W().LbErr->text(), "1");
    // Hours of polling: the count stays in plain digits.
    Comm::SetCaption(LinkLabel::LBCounter, "99999");
    // 99999 plus one must read 100000, then 100001: plain digits, with no group separators or
    // exponent form.
    Comm::IncreaseCounter(LinkLabel::LBCounter);
    EXPECT_EQ(W().LBCounter->text(), "100000");
    Comm::IncreaseCounter(LinkLabel::LBCounter);
    EXPECT_EQ(W().LBCounter->text(), "100001");
    Comm::SetCaption(LinkLabel::LbError, "Msg Len Error");
    EXPECT_EQ(W().LbError->text(), "Msg Len Error");
    EXPECT_EQ(Comm::Caption(LinkLabel::LbError), "Msg Len Error");

    // A status box set through the view must change its checked state without emitting clicked, so
    // no user-click handler runs.
    QSignalSpy clicked(W().ChkStato[172], &QCheckBox::clicked);
    Comm::SetChkStato(172, true);
    EXPECT_TRUE(W().ChkStato[172]->isChecked());
    Comm::SetChkStato(172, false);
    EXPECT_FALSE(W().ChkStato[172]->isChecked());
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(WindowViews, LeavingTheFileModeThroughTheViewRestartsTheTimer) {
    // Entering the file mode and leaving it through the Comm view must clear ParDaFile and set the
    // communication timer running again.
    DataDef::ImpostaModoFile();
    Comm::EsciModoFile();
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_TRUE(W().TimerComDSP->isActive());
}

TEST_F(WindowViews, ViewsGoWithTheWindow) {
    // After the window is replaced, the views no longer reach it: a caption written through Comm
    // reads back empty, and the new window's error label stays empty.
    ReplaceWindow();
    Comm::SetCaption(LinkLabel::LbError, "after");
    EXPECT_EQ(Comm::Caption(LinkLabel::LbError), "");
    EXPECT_EQ(W().LbError->text(), "");
    // The engine's own stand-in keeps the long address.
    HartViews::Get().SetLongAddress("268D013039");
    EXPECT_EQ(HartViews::Get().LongAddress(), "268D013039");
    EXPECT_EQ(W().txtLongAddress->text(), "");
    HartViews::Get().SetLongAddress("");
}
