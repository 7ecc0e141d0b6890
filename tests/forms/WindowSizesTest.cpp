// Every window the main window opens fits a 1366 x 768 laptop less its task
// bar, at the size it opens with and at the least its layout allows, opens
// where the screen shows it whole with room for its title bar, and shows its
// parts whole there: none is squeezed below what it needs or cut at the
// window's edge, and no list, box or caption cuts a text it can show. Set
// VALVEPANEL_SCREENSHOT_DIR to keep a picture of each, tab by tab.
#include "EditingTestSupport.h"

#include "CurveTable.h"
#include "FormState.h"
#include "FrmAdvanced.h"
#include "FrmDataSel.h"
#include "FrmDiagno.h"
#include "FrmDigOutCfg.h"
#include "FrmEVCfg.h"
#include "FrmGraf.h"
#include "FrmTable.h"
#include "NumberFormat.h"
#include "OnScreen.h"
#include "TextFit.h"
#include "frmAbout.h"
#include "frmLogin.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>
#include <optional>
#include <set>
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
            cut.push_back(TextFit::NameOf(part));
    }
    return cut;
}

// The texts a box can show, beyond what it shows now; none when it shows only
// what it holds.
using WidestTexts = std::function<QStringList(const QLineEdit*)>;

// The visible lists, boxes, captions, check boxes, buttons, frames and tab
// captions of the window with a text they cannot show whole: every item of a
// list, every text a box can show.
std::vector<std::string> TextsCut(QWidget* window, const WidestTexts& widest) {
    std::vector<std::string> cut;
    for (QWidget* part : window->findChildren<QWidget*>()) {
        if (!part->isVisibleTo(window)) continue;
        QStringList more;
        if (const auto* list = qobject_cast<const QComboBox*>(part)) {
            for (int i = 0; i < list->count(); ++i)
                more << list->itemText(i);
        } else if (const auto* box = qobject_cast<const QLineEdit*>(part)) {
            if (qobject_cast<const QComboBox*>(box->parentWidget())) continue;
            more = widest(box);
        }
        for (std::string& text : TextFit::CutTexts(part, more))
            cut.push_back(std::move(text));
    }
    return cut;
}

// The widest of the texts in the part's font.
QString Widest(const QWidget* part, const std::set<std::string>& texts) {
    QString widest;
    for (const std::string& text : texts) {
        const QString shown = QString::fromStdString(text);
        if (TextFit::TextWidth(part, shown) > TextFit::TextWidth(part, widest)) widest = shown;
    }
    return widest;
}

// The widest text a parameter word shows as: its scaled value in its format,
// of every word the device can hold, signed or not.
QString WidestWordText(const QWidget* box, int address) {
    const VarDef& def = DataDef::ParDefs[static_cast<std::size_t>(address)];
    static std::map<std::pair<float, std::string>, QString> known;
    const std::pair form{def.Scale, def.Fmt};
    if (!known.contains(form)) {
        std::set<std::string> texts;
        for (int64_t raw = -32768; raw <= 65535; ++raw)
            texts.insert(General::FormatScaled(def.Scale, raw, def.Fmt));
        known[form] = Widest(box, texts);
    }
    return known[form];
}

// The widest texts the curve table's straight line puts into an X box and
// into a Y box, over lines between points of tables within the editing
// rules: X rising from 0 to 100 at least 0.1 a point apart, Y from 0 to 100.
std::pair<QString, QString> WidestStraightLineTexts(const QWidget* box) {
    static std::optional<std::pair<QString, QString>> known;
    if (!known) {
        std::set<std::string> xs, ys;
        const auto line = [&](float x1, float x2, float y1, float y2, int n) {
            CurveTable::Points points{};
            points[0] = {x1, y1};
            points[static_cast<std::size_t>(n)] = {x2, y2};
            for (const int i : CurveTable::StraightLine(points, 0, n)) {
                xs.insert(CurveTable::PlainText(points[static_cast<std::size_t>(i)].X));
                ys.insert(CurveTable::PlainText(points[static_cast<std::size_t>(i)].Y));
            }
        };
        for (int n = 2; n < CurveTable::NumPoints; ++n)
            for (int a = 0; a <= 10000; a += 71) {
                for (int b = a + 10 * n; b <= 10000; b += 97)
                    line(a / 100.0f, b / 100.0f, 0, 100, n);
                for (int b = a; b <= 10000; b += 97)
                    line(0, 100, a / 100.0f, b / 100.0f, n);
            }
        known = {Widest(box, xs), Widest(box, ys)};
    }
    return *known;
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

    // The windows of the main window's buttons, the advanced window aside.
    struct Opened {
        const char* name;
        QAbstractButton* button;
        QWidget* (*window)();
    };
    std::vector<Opened> Windows() {
        return {
            {"trend", W().CmdGraph, []() -> QWidget* { return &FrmGraf::instance(); }},
            {"curve-table", W().CmdTable[0], []() -> QWidget* { return &FrmTable::instance(); }},
            {"valves", W().CmdEVConfig, []() -> QWidget* { return &FrmEVCfg::instance(); }},
            {"digital-outputs", W().CmdDOSetting, []() -> QWidget* { return &FrmDigOutCfg::instance(); }},
            {"diagnostics", W().CmdDiagnostic, []() -> QWidget* { return &FrmDiagno::instance(); }},
        };
    }

    // Opens each window from the main window, checks it, and closes it.
    void Open(const QString& prefix) {
        for (const Opened& c : Windows()) {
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

// The texts the boxes of the valve and curve table windows can show beyond
// their own: every value the device's words show as, and the straight
// line's values in the curve table.
QStringList BoxTexts(const QLineEdit* box) {
    const FrmEVCfg& valves = FrmEVCfg::instance();
    for (const int a : valves.TBoxPar.Indices())
        if (box == valves.TBoxPar[a]) return {WidestWordText(box, a)};
    const FrmTable& table = FrmTable::instance();
    for (const int a : table.TBoxPar.Indices()) {
        if (box != table.TBoxPar[a]) continue;
        const auto [x, y] = WidestStraightLineTexts(box);
        const bool xRow = a < DataDef::Par::CustomerCurve + CurveTable::NumPoints;
        return {WidestWordText(box, a), xRow ? x : y};
    }
    return {};
}

// On the two-channel device, the one-channel device and the extension
// board's, each list of the windows opened from the main window is as wide
// as its widest item, and each box as its widest value.
TEST_F(WindowSizes, EveryListAndBoxShowsItsWidestTextOnEachDevice) {
    for (const char* device : {"dual", "single", "ext8"}) {
        SCOPED_TRACE(device);
        SimSet(sim, std::string("preset ") + device);
        Ticks(5);
        ASSERT_TRUE(TickUntil([] { return ParametersRead(); }, 100));
        Ticks(5);
        ASSERT_EQ(DataDef::ModoMono, std::string(device) == "single");
        ASSERT_EQ(General::HwExt, std::string(device) == "ext8");
        for (const Opened& c : Windows()) {
            Press(c.button);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window()));
            EXPECT_EQ(TextsCut(c.window(), BoxTexts), std::vector<std::string>{}) << c.name;
            c.window()->close();
        }
    }
}

} // namespace
