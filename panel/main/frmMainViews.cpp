// The main window as the HART engine and the Modbus layer see it.
#include "LinkControls.h"
#include "ParFileMode.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QApplication>
#include <QSignalBlocker>

namespace {

// Converts the std::string texts used by the engine and the Modbus layer into the widgets'
// QString, reading them as UTF-8; held below does the opposite for a box's text.
QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

// A text longer than its box shows its start, not its end.
void setFromStart(QLineEdit* box, const std::string& text) {
    // Setting the text leaves the cursor at its end, which scrolls a long text so that its start
    // is hidden; putting the cursor at 0 brings the start back into view.
    box->setText(shown(text));
    box->setCursorPosition(0);
}

std::string held(const QLineEdit* box) {
    return box->text().toStdString();
}

// The one pointer of the program while a request runs, as the system's
// busy pointers: arrow with hourglass, or hourglass alone.
void setPointer(HartView::Pointer pointer) {
    // QApplication keeps override cursors on a stack, so every earlier one is popped first and
    // then at most one is pushed; any other Pointer value leaves the normal pointer.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (pointer == HartView::Pointer::ArrowHourglass) QApplication::setOverrideCursor(Qt::BusyCursor);
    if (pointer == HartView::Pointer::Hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace

// Gives the HART engine the window through HartView: each getter reads one widget of the frmMain
// it refers to and each setter writes one, so the engine never handles widgets itself.
class frmMain::HartWindowView : public HartView {
public:
    explicit HartWindowView(frmMain& w) : w_(w) {}
    ~HartWindowView() override {
        // Uninstalls itself only while it is still the installed view, so destroying it never
        // clears a view that was installed after it.
        if (&HartViews::Get() == this) HartViews::Install(nullptr);
    }

    std::string LongAddress() const override { return held(w_.txtLongAddress); }
    void SetLongAddress(const std::string& text) override { w_.txtLongAddress->setText(shown(text)); }
    void SetComando(const std::string& text) override { w_.txtComando->setText(shown(text)); }
    void SetResponseCode(const std::string& text) override { w_.txtResponseCode->setText(shown(text)); }
    void SetDeviceStatus(const std::string& text) override { w_.txtDeviceStatus->setText(shown(text)); }
    void SetErrorCode(const std::string& text) override { w_.txtErrorCode->setText(shown(text)); }
    void SetDebugBuf(const std::string& text) override { w_.lblDebugBuf->setText(shown(text)); }
    void SetCommLed(General::Rgb colour) override {
        w_.Shape1->setColor(QColor(colour.R, colour.G, colour.B));
    }
    // The engine tells it after every answer, during a download too.
    void SetPollEnabled(bool enabled) override { LinkControls::SetEnabled(w_.CmdPoll, enabled); }
    void ShowDeviceWarning(bool show, const std::string& text) override {
        w_.SetWarningMessage(show, shown(text));
    }
    int HartMode() const override { return w_.CmbHARTMode->currentIndex(); }
    std::string HartModeText() const override { return w_.CmbHARTMode->currentText().toStdString(); }
    void SetHartMode(int index) override {
        {
            // The blocker silences the combo's own signals while its index changes and is released
            // at the end of this block; the only reaction to the change is then the explicit
            // handler call below, which runs once.
            const QSignalBlocker blocker(w_.CmbHARTMode);
            w_.CmbHARTMode->setCurrentIndex(index);
        }
        // As the user's choice, which is stored.
        w_.CmbHARTMode_Click();
    }
    std::string Caption() const override { return w_.windowTitle().toStdString(); }
    void SetHartMessage(const std::string& text) override { setFromStart(w_.txtHARTMessage, text); }
    std::string HartTag() const override { return held(w_.txtHARTTag); }
    void SetHartTag(const std::string& text) override { setFromStart(w_.txtHARTTag, text); }
    std::string HartDesc() const override { return held(w_.txtHARTDesc); }
    void SetHartDesc(const std::string& text) override { setFromStart(w_.txtHARTDesc, text); }
    std::string HartDate() const override { return held(w_.txtHARTDate); }
    void SetHartDate(const std::string& text) override { setFromStart(w_.txtHARTDate, text); }
    // The revision texts go to the About window's single instance, not to this window.
    void SetHartRevision(const std::string& text) override {
        frmAbout::instance().THARTRevision->setText(shown(text));
    }
    void SetDeviceRevision(const std::string& text) override {
        frmAbout::instance().TDeviceRevision->setText(shown(text));
    }
    void SetGroupCounter(const std::string& text) override { w_.LBCounter->setText(shown(text)); }
    void SetPointer(Pointer pointer) override { setPointer(pointer); }
    // The tick stops the timer while it runs, so a call made from inside a tick reports the timer
    // as inactive.
    bool CommTimerEnabled() const override { return w_.TimerComDSP->isActive(); }
    void SetCommTimerEnabled(bool enabled) override {
        if (enabled)
            w_.TimerComDSP->start();
        else
            w_.TimerComDSP->stop();
    }

private:
    frmMain& w_;
};

class frmMain::CommWindowView : public CommView {
public:
    explicit CommWindowView(frmMain& w) : w_(w) {}
    ~CommWindowView() override {
        if (Comm::InstalledView() == this) Comm::InstallView(nullptr);
    }

    std::string Caption(LinkLabel label) const override { return labelOf(label)->text().toStdString(); }
    void SetCaption(LinkLabel label, const std::string& text) override {
        labelOf(label)->setText(shown(text));
    }
    void SetChkStato(int index, bool ticked) override {
        QCheckBox* box = w_.ChkStato[index];
        // With the box's signals blocked, ticking it to show the device's status starts none of
        // the box's handlers.
        const QSignalBlocker blocker(box);
        box->setChecked(ticked);
    }
    void EsciModoFile() override { DataDef::EsciModoFile(); }

private:
    QLabel* labelOf(LinkLabel label) const {
        // LbError has no return of its own: it falls through to the end, so it and any value
        // outside the enum both give LbError.
        switch (label) {
        case LinkLabel::LBCounter:
            return w_.LBCounter;
        case LinkLabel::LbErr:
            return w_.LbErr;
        case LinkLabel::LbError:
            break;
        }
        return w_.LbError;
    }

    frmMain& w_;
};

// Both views hold a reference to this window; kept in its unique_ptr members, they are destroyed
// with it, and their destructors then uninstall them.
void frmMain::CreateViews() {
    hartView_ = std::make_unique<HartWindowView>(*this);
    commView_ = std::make_unique<CommWindowView>(*this);
}
