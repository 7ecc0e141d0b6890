// A HART download on kv7sim: while it runs the controls that need the link
// are taken away and say why, in the main window and in the windows open
// then, and so are those that would open a modal dialog inside it; the
// others act at once, and at its end every control is as it was.
#include "EditingTestSupport.h"

#include "ColorSwatch.h"
#include "FrmDiagno.h"
#include "FrmDigOutCfg.h"
#include "FrmGraf.h"
#include "LinkControls.h"
#include "LinkGuard.h"
#include "LongOperation.h"

#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>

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

// A control's or a menu entry's enabled state and tooltip.
std::pair<bool, QString> State(const QObject* o) {
    if (const auto* a = qobject_cast<const QAction*>(o)) return std::pair(a->isEnabled(), a->toolTip());
    const auto* w = qobject_cast<const QWidget*>(o);
    return std::pair(w->isEnabled(), w->toolTip());
}

// While it lives, any modal window that comes up is closed at once, and seen.
class ModalCloser {
public:
    ModalCloser() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = true;
                modal->close();
            }
        });
        timer_.start();
    }
    bool shown = false;

private:
    QTimer timer_;
};

// The tooltip the menu shows where the pointer rests on its entry; empty
// when it shows none.
QString ShownTip(QMenu* menu, QAction* entry) {
    menu->popup(QPoint(100, 100));
    const QPoint at = menu->actionGeometry(entry).center();
    QHelpEvent rest(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &rest);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    menu->hide();
    return shown;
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
    // A click on Download with `during` as the prompter, whose check runs
    // while the download goes on; the test's own prompter afterwards.
    void DownloadWith(ProgressPrompter& during) {
        Prompt::Install(&during);
        W().CmdDownload->click();
        Prompt::Install(&this->prompter);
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
    const size_t start = Requests(sim).size();
    DownloadWith(prompter);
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
    std::map<const QObject*, std::pair<bool, QString>> before;
    for (const QObject* o : openers) {
        before[o] = State(o);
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
            during.openers[o] = State(o);
        // Were they enabled, each would run its dialog here, and the
        // download would wait for it: the user closes whichever comes up.
        const ModalCloser closer;
        W().MnuInfo->trigger();
        W().CmdLogin->click();
        during.dialogShown = closer.shown;
        during.requests = Requests(sim).size();
    });
    DownloadWith(prompter);

    ASSERT_TRUE(during.checked);
    for (const QObject* o : openers)
        EXPECT_EQ(during.openers.at(o), std::pair(false, busy)) << o->objectName().toStdString();
    EXPECT_FALSE(during.dialogShown);
    EXPECT_FALSE(frmAbout::instance().isVisible());
    EXPECT_LT(during.requests, Requests(sim).size()) << "the download went on after the clicks";
    for (const QObject* o : openers)
        EXPECT_EQ(State(o), before.at(o)) << o->objectName().toStdString();
}

// The diagnostics window, open since before the download, and the trend
// window, opened during it, need no link either; their report, file entries,
// day loading and colour boxes would hold the download inside their modal
// dialog: they wait for its end too, and then act again.
TEST_F(LongOperationOnHart, TheOtherWindowsDialogsWaitForTheDownloadsEnd) {
    const QString busy = QStringLiteral("Download running: available again when it ends");
    ASSERT_TRUE(W().CmdDiagnostic->isEnabled());
    W().CmdDiagnostic->click();
    FrmDiagno& diagno = FrmDiagno::instance();
    ASSERT_TRUE(diagno.isVisible());
    const std::pair<bool, QString> report = State(diagno.CmdReport);
    ASSERT_TRUE(report.first);

    struct During {
        bool checked = false, dialogShown = false;
        std::vector<QObject*> openers;
        std::map<const QObject*, std::pair<bool, QString>> states;
        QString menuTip;
        size_t requests = 0;
    } during;
    ProgressPrompter prompter(30, [&] {
        during.checked = true;
        W().CmdGraph->click();
        FrmGraf& graf = FrmGraf::instance();
        during.openers = {diagno.CmdReport,    graf.MnuSaveGraf,     graf.MnuSaveValues, graf.MnuLoadSnapShot,
                          graf.MnuLoadHistory, graf.MnuConvertHFile, graf.CmdLoadHis,    graf.PicColor[1]};
        for (const QObject* o : during.openers)
            during.states[o] = State(o);
        during.menuTip = ShownTip(graf.MnuFile, graf.MnuLoadHistory);
        const ModalCloser closer;
        QTest::mouseClick(diagno.CmdReport, Qt::LeftButton);
        for (QAction* entry : graf.MnuFile->actions())
            entry->trigger();
        QTest::mouseClick(graf.PicColor[1], Qt::LeftButton);
        during.dialogShown = closer.shown;
        during.requests = Requests(sim).size();
    });
    DownloadWith(prompter);

    ASSERT_TRUE(during.checked);
    for (const QObject* o : during.openers)
        EXPECT_EQ(during.states.at(o), std::pair(false, busy)) << o->objectName().toStdString();
    EXPECT_EQ(during.menuTip, busy);
    EXPECT_FALSE(during.dialogShown);
    EXPECT_LT(during.requests, Requests(sim).size()) << "the download went on after the clicks";

    // At its end each is as it was, or as a window opened without a download has it.
    EXPECT_EQ(State(diagno.CmdReport), report);
    FrmGraf& graf = FrmGraf::instance();
    for (QAction* entry : graf.MnuFile->actions()) {
        EXPECT_EQ(State(entry), std::pair(true, entry->text())) << entry->objectName().toStdString();
        EXPECT_EQ(ShownTip(graf.MnuFile, entry), QString()) << entry->objectName().toStdString();
    }
    EXPECT_EQ(State(graf.CmdLoadHis), std::pair(true, QString()));
    EXPECT_EQ(State(graf.PicColor[1]), std::pair(true, QStringLiteral("Set Curve Color")));
    const ModalCloser closer;
    QTest::mouseClick(diagno.CmdReport, Qt::LeftButton);
    EXPECT_TRUE(closer.shown) << "the report asks for its file again";
}

// A menu entry the download takes away says why where the pointer rests on
// it; before and after, the entries show no tooltip.
TEST_F(LongOperationOnHart, TheMenusShowWhyAnEntryIsTakenAway) {
    const QString busy = QStringLiteral("Download running: available again when it ends");
    const std::pair<QMenu*, QAction*> entries[] = {{W().MnuFile, W().MnuSave},
                                                   {W().MnuDevice, W().MnuDownload},
                                                   {W().MnuPassword, W().MnuLogin},
                                                   {W().MnuHelp, W().MnuInfo}};
    for (const auto& [menu, entry] : entries)
        EXPECT_EQ(ShownTip(menu, entry), QString()) << "before: " << entry->objectName().toStdString();
    std::map<const QAction*, QString> during;
    ProgressPrompter prompter(30, [&] {
        for (const auto& [menu, entry] : entries)
            during[entry] = ShownTip(menu, entry);
    });
    DownloadWith(prompter);
    for (const auto& [menu, entry] : entries) {
        SCOPED_TRACE(entry->objectName().toStdString());
        EXPECT_EQ(during[entry], busy);
        EXPECT_EQ(ShownTip(menu, entry), QString()) << "after";
    }
}

} // namespace
