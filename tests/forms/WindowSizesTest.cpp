// Every window the main window opens fits a 1366 x 768 laptop less its task
// bar, at the size it opens with and at the least its layout allows, opens
// where the screen shows it whole with room for its title bar, and shows its
// parts whole there: none is squeezed below what it needs or cut at the
// window's edge. Set VALVEPANEL_SCREENSHOT_DIR to keep a picture of each,
// tab by tab.
#include "EditingTestSupport.h"

#include "FormState.h"
#include "FrmAdvanced.h"
#include "FrmDataSel.h"
#include "FrmDiagno.h"
#include "FrmDigOutCfg.h"
#include "FrmEVCfg.h"
#include "FrmGraf.h"
#include "FrmTable.h"
#include "OnScreen.h"
#include "frmAbout.h"
#include "frmLogin.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <utility>

namespace {

const QSize SmallScreen(1366, 768 - 40);

// The visible parts of the window that lie outside it, by name.
std::vector<std::string> CutParts(QWidget* window) {
    std::vector<std::string> cut;
    const QRect inside = window->rect();
    for (QWidget* part : window->findChildren<QWidget*>()) {
        if (!part->isVisible() || part->isWindow()) continue;
        bool scrolled = false;
        for (QWidget* up = part->parentWidget(); up != window && !scrolled; up = up->parentWidget())
            scrolled = qobject_cast<QAbstractScrollArea*>(up) != nullptr;
        if (scrolled) continue;
        if (!inside.contains(QRect(part->mapTo(window, QPoint(0, 0)), part->size())))
            cut.push_back(part->objectName().toStdString() + " " + part->metaObject()->className());
    }
    return cut;
}

class WindowSizes : public EditingPanel {
protected:
    void SetUp() override {
        EditingPanel::SetUp();
        General::ServiceMode = true; // the advanced window's button is shown
        DataDef::AggiornaStatoControlli();
        DataDef::ReloadParRequest = false;
    }
    void TearDown() override {
        General::ServiceMode = false;
        General::HwExt = false;
        EditingPanel::TearDown();
    }

    // The window as opened, then at the least size its layout allows.
    static void Check(QWidget* window, const QString& name) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        // The window opens on the laptop's screen, its frame and a title bar on it.
        const QRect screen = window->screen()->availableGeometry();
        EXPECT_EQ(screen.size(), SmallScreen);
        EXPECT_TRUE(screen.contains(
            QRect(window->frameGeometry().topLeft(), window->size().grownBy(OnScreen::AssumedFrame))))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " " << window->width()
            << "x" << window->height();
        EXPECT_LE(window->frameGeometry().width(), SmallScreen.width());
        EXPECT_LE(window->frameGeometry().height(), SmallScreen.height());
        EXPECT_LE(least.width(), SmallScreen.width());
        EXPECT_LE(least.height(), SmallScreen.height());
        EXPECT_GE(window->width(), least.width());
        EXPECT_GE(window->height(), least.height());
        EXPECT_EQ(CutParts(window), std::vector<std::string>{});
        const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            ASSERT_TRUE(window->grab().save(QDir(folder).filePath(QStringLiteral("size-%1.png").arg(name))));
        }
    }

    // Each page of the tabs, and of the tabs it holds.
    static void CheckTabs(QWidget* window, QTabWidget* tabs, const QString& name) {
        for (int t = 0; t < tabs->count(); ++t) {
            if (!tabs->isTabVisible(t)) continue;
            tabs->setCurrentIndex(t);
            QApplication::processEvents();
            const QString page = QStringLiteral("%1-%2").arg(name).arg(t);
            Check(window, page);
            QList<QTabWidget*> inner = tabs->widget(t)->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly);
            if (auto* itself = qobject_cast<QTabWidget*>(tabs->widget(t))) inner = {itself};
            for (QTabWidget* held : inner)
                CheckTabs(window, held, page);
        }
    }

    void Press(QAbstractButton* button) {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Opens each window from the main window, checks it, and closes it.
    void Open(const QString& prefix) {
        struct Case {
            const char* name;
            QAbstractButton* button;
            QWidget* (*window)();
        } cases[] = {
            {"trend", W().CmdGraph, []() -> QWidget* { return &FrmGraf::instance(); }},
            {"curve-table", W().CmdTable[0], []() -> QWidget* { return &FrmTable::instance(); }},
            {"valves", W().CmdEVConfig, []() -> QWidget* { return &FrmEVCfg::instance(); }},
            {"digital-outputs", W().CmdDOSetting, []() -> QWidget* { return &FrmDigOutCfg::instance(); }},
            {"diagnostics", W().CmdDiagnostic, []() -> QWidget* { return &FrmDiagno::instance(); }},
        };
        for (const Case& c : cases) {
            Press(c.button);
            Check(c.window(), prefix + QLatin1String(c.name));
            c.window()->close();
        }

        Press(W().CmdAdvanced);
        FrmAdvanced& advanced = FrmAdvanced::instance();
        CheckTabs(&advanced, advanced.SSTab1, prefix + QStringLiteral("advanced-tab"));
        bool shown = false;
        AnswerModal([&] { advanced.CmdUpload->click(); },
                    [&](QWidget* modal) {
                        shown = modal == &FrmDataSel::instance();
                        if (shown) Check(modal, prefix + QStringLiteral("data-groups"));
                        modal->close();
                    });
        EXPECT_TRUE(shown);
        advanced.close();
    }

    // The dialogs of the main window, each as it opens and is closed. The
    // login dialog, closed, leaves nobody logged in: it comes last.
    void OpenDialogs() {
        using DataDef::Par::PositionErrMode;
        const std::pair<const char*, std::function<void()>> dialogs[] = {
            {"about", [this] { W().MnuInfo->trigger(); }},
            {"parameter-editor", [this] { emit W().TBoxPar[DataDef::Par::KpIn]->doubleClicked(); }},
            {"error-mode", [this] { emit W().TErrMode[PositionErrMode]->doubleClicked(); }},
            {"login", [this] { W().CmdLogin->click(); }},
        };
        for (const auto& [name, open] : dialogs) {
            bool opened = false;
            AnswerModal(open, [&](QWidget* modal) {
                opened = true;
                Check(modal, QLatin1String(name));
                modal->close();
            });
            EXPECT_TRUE(opened) << name;
        }
    }
};

// With six valves and with the extension board's eight, whose rows and
// columns make the windows larger.
TEST_F(WindowSizes, EveryWindowFitsASmallScreenWhole) {
    for (const bool extended : {false, true}) {
        General::HwExt = extended;
        DataDef::ApplicaLayoutCanali();
        Open(extended ? QStringLiteral("extended-") : QString());
    }
    OpenDialogs();
}

} // namespace
