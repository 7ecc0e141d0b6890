// A HART download on kv7sim: while it runs the controls that need the link
// are taken away and say why, and so are those that would open a modal
// dialog inside it; the others act at once, and at its end every control is
// as it was.
#include "EditingTestSupport.h"

#include "FrmDigOutCfg.h"
#include "FrmGraf.h"
#include "LinkControls.h"
#include "LinkGuard.h"
#include "LongOperation.h"

#include <QTimer>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// Runs a check once, at the first exchange after the download has passed
// percent: the click of a user comes from the window events an exchange lets run.
class ProgressPrompter : public RecordingPrompter {
public:
    ProgressPrompter(float percent, std::function<void()> check)
        : percent_(percent), check_(std::move(check)) {}
    void SetWaitProgress(float percent) override {
        if (armed_ || percent < percent_) return;
        armed_ = true;
        QTimer::singleShot(0, check_);
    }

private:
    float percent_;
    std::function<void()> check_;
    bool armed_ = false;
};

// A part of a link control (a list's pop-up) follows it.
bool InsideLinkControl(const QObject* control) {
    for (const QObject* o = control->parent(); o != nullptr; o = o->parent())
        if (LinkControls::Uses(o)) return true;
    return false;
}

// Enabled state and tooltip of every control of the main window and of its
// menu entries that use the link.
using Snapshot = std::map<const QObject*, std::pair<bool, QString>>;

class LongOperationOnHart : public EditingPanel {
protected:
    LongOperationOnHart() : EditingPanel(true) {}

    Snapshot Take() {
        Snapshot s;
        for (const QWidget* w : W().findChildren<QWidget*>())
            s[w] = {w->isEnabled(), w->toolTip()};
        for (const QAction* a :
             {W().MnuDownload, W().MnuLoad, W().MnuSave, W().mnuReport, W().MnuLogin, W().MnuInfo})
            s[a] = {a->isEnabled(), a->toolTip()};
        return s;
    }
};

TEST_F(LongOperationOnHart, LinkControlsWaitForTheDownloadAndTheOthersActAtOnce) {
    // A first download reads every word, so that the second changes no rule's input.
    ASSERT_TRUE(General::HartPacket->HARTGetRequests());
    const Snapshot before = Take();
    ASSERT_TRUE(W().CmdDOSetting->isEnabled());
    ASSERT_TRUE(W().CmdGraph->isEnabled());
    const QString digOutTip = W().CmdDOSetting->toolTip();
    ASSERT_FALSE(digOutTip.isEmpty());

    struct During {
        bool checked = false, linkTaken = false, running = false, trendShown = false;
        Snapshot controls;
        size_t requests = 0;
    } during;
    ProgressPrompter prompter(60, [&] {
        during.checked = true;
        during.linkTaken = LinkGuard::busy();
        during.running = LongOperation::Running();
        during.controls = Take();
        W().CmdDOSetting->click();
        W().CmdGraph->click();
        during.trendShown = FrmGraf::instance().isVisible();
        during.requests = Requests(sim).size();
    });
    Prompt::Install(&prompter);
    const size_t start = Requests(sim).size();
    W().CmdDownload->click();
    Prompt::Install(&this->prompter);
    const size_t end = Requests(sim).size();

    ASSERT_TRUE(during.checked);
    EXPECT_TRUE(during.linkTaken);
    EXPECT_TRUE(during.running);
    EXPECT_GT(during.requests, start);
    EXPECT_LT(during.requests, end) << "the check ran while the download still read";
    EXPECT_TRUE(during.trendShown) << "a window that only shows what is held opens at once";

    const QString busy = QStringLiteral("Download running: available again when it ends");
    for (const auto& [control, state] : before) {
        const auto now = during.controls.find(control);
        ASSERT_NE(now, during.controls.end());
        if (LinkControls::Uses(control)) {
            EXPECT_EQ(now->second, std::pair(false, busy)) << control->objectName().toStdString();
        } else if (!InsideLinkControl(control)) {
            EXPECT_EQ(now->second, state) << control->objectName().toStdString();
        }
    }
    EXPECT_EQ(during.controls.at(W().CmdDOSetting), std::pair(false, busy));
    EXPECT_EQ(during.controls.at(W().MnuDownload), std::pair(false, busy));

    // The click on the disabled button neither acted nor waits.
    EXPECT_FALSE(PendingClicks::Waiting());
    EXPECT_FALSE(FrmDigOutCfg::instance().isVisible());
    EXPECT_FALSE(LongOperation::Running());
    EXPECT_EQ(Take(), before) << "every control is back in its state";
    EXPECT_EQ(W().CmdDOSetting->toolTip(), digOutTip);
}

// About, Login and the file dialogs need no link, but a modal dialog opened
// during the download would hold it until the dialog closed.
TEST_F(LongOperationOnHart, DialogsThatWouldHoldTheDownloadWaitForItsEnd) {
    const QString busy = QStringLiteral("Download running: available again when it ends");
    const std::vector<QObject*> openers{W().MnuInfo, W().MnuLogin, W().CmdLogin, W().MnuSave, W().mnuReport};
    const auto state = [](const QObject* o) {
        if (const auto* a = qobject_cast<const QAction*>(o)) return std::pair(a->isEnabled(), a->toolTip());
        const auto* w = qobject_cast<const QWidget*>(o);
        return std::pair(w->isEnabled(), w->toolTip());
    };
    std::map<const QObject*, std::pair<bool, QString>> before;
    for (const QObject* o : openers) {
        before[o] = state(o);
        ASSERT_TRUE(before[o].first) << o->objectName().toStdString();
    }

    struct During {
        bool checked = false, dialogShown = false;
        std::map<const QObject*, std::pair<bool, QString>> openers;
        size_t requests = 0;
    } during;
    ProgressPrompter prompter(30, [&] {
        during.checked = true;
        for (const QObject* o : openers)
            during.openers[o] = state(o);
        // Were they enabled, each would run its dialog here, and the
        // download would wait for it: the user closes whichever comes up.
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                during.dialogShown = true;
                modal->close();
            }
        });
        closer.start();
        W().MnuInfo->trigger();
        W().CmdLogin->click();
        during.requests = Requests(sim).size();
    });
    Prompt::Install(&prompter);
    W().CmdDownload->click();
    Prompt::Install(&this->prompter);

    ASSERT_TRUE(during.checked);
    for (const QObject* o : openers)
        EXPECT_EQ(during.openers.at(o), std::pair(false, busy)) << o->objectName().toStdString();
    EXPECT_FALSE(during.dialogShown);
    EXPECT_FALSE(frmAbout::instance().isVisible());
    EXPECT_LT(during.requests, Requests(sim).size()) << "the download went on after the clicks";
    for (const QObject* o : openers)
        EXPECT_EQ(state(o), before.at(o)) << o->objectName().toStdString();
}

} // namespace
