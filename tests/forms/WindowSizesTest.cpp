// Every window the main window opens fits a 1366 x 768 laptop less its task
// bar, at the size it opens with and at the least its layout allows, opens
// where the screen shows it whole with room for its title bar, and shows its
// parts whole there: none is squeezed below what it needs or cut at the
// window's edge, and no list, box or caption cuts a text it can show. Set
// VALVEPANEL_SCREENSHOT_DIR to keep a picture of each, tab by tab.
#include "EditingTestSupport.h"

#include "CurveTable.h"
#include "DeviceTexts.h"
#include "DeviceWords.h"
#include "FormState.h"
#include "FrmAdvanced.h"
#include "FrmDataSel.h"
#include "FrmDiagno.h"
#include "FrmDigOutCfg.h"
#include "FrmEVCfg.h"
#include "FrmGraf.h"
#include "FrmTable.h"
#include "OnScreen.h"
#include "Settled.h"
#include "TextFit.h"
#include "ValueTexts.h"
#include "WidestTexts.h"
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
        known = {WidestTexts::Widest(box, xs), WidestTexts::Widest(box, ys)};
    }
    return *known;
}

class WindowSizes : public EditingPanel {
protected:
    explicit WindowSizes(bool hart = false) : EditingPanel(hart) {}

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
        ASSERT_TRUE(Settle::Window(window));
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
        Picture(window, QStringLiteral("size-") + name);
    }

    // A picture of the window as it shows now, kept when
    // VALVEPANEL_SCREENSHOT_DIR names a folder.
    static void Picture(QWidget* window, const QString& name) {
        const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            ASSERT_TRUE(window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
        }
    }

    // Shows each page of the tabs in turn, and each page of the tabs it
    // holds, and visits it by its name: name-tab, name-tab-tab.
    static void EachPage(QTabWidget* tabs, const QString& name,
                         const std::function<void(const QString&)>& visit) {
        for (int t = 0; t < tabs->count(); ++t) {
            if (!tabs->isTabVisible(t)) continue;
            tabs->setCurrentIndex(t);
            ASSERT_TRUE(Settle::Window(tabs->window()));
            const QString page = QStringLiteral("%1-%2").arg(name).arg(t);
            visit(page);
            QList<QTabWidget*> inner = tabs->widget(t)->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly);
            if (auto* itself = qobject_cast<QTabWidget*>(tabs->widget(t))) inner = {itself};
            for (QTabWidget* held : inner)
                EachPage(held, page, visit);
        }
    }

    static void CheckTabs(QWidget* window, QTabWidget* tabs, const QString& name) {
        EachPage(tabs, name, [window](const QString& page) { Check(window, page); });
    }

    // kv7sim becomes the device named ("dual", "single", "ext8"), and the
    // panel has taken its channels and hardware from the live words, and its
    // parameters: read again at once on Modbus, on HART as a download does.
    void UseDevice(const std::string& device) {
        SimSet(sim, "preset " + device);
        const auto laidOut = [&device] {
            return DataDef::ModoMono == (device == "single") && General::HwExt == (device == "ext8");
        };
        if (hart_) {
            ASSERT_TRUE(DataDef::ReadBlock(DataDef::AreaLive, 0, DataDef::LastVarAddr + 1));
            ASSERT_TRUE(DataDef::ReadBlock(DataDef::AreaPar, 0, DataDef::LastParAddr + 1));
        } else {
            // The status words come in turn; a new layout asks for every
            // parameter again, which the next tick starts reading.
            ASSERT_TRUE(TickUntil(laidOut, 100));
            W().TimerComDSP_Timer();
            ASSERT_TRUE(TickUntil([] { return ParametersRead(); }, 100));
            Ticks(5);
        }
        ASSERT_TRUE(laidOut());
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
QStringList BoxTexts(const QWidget* box) {
    const FrmEVCfg& valves = FrmEVCfg::instance();
    for (const int a : valves.TBoxPar.Indices())
        if (box == valves.TBoxPar[a]) return {WidestTexts::WordText(box, DataDef::ParDefs[a])};
    const FrmTable& table = FrmTable::instance();
    for (const int a : table.TBoxPar.Indices()) {
        if (box != table.TBoxPar[a]) continue;
        const auto [x, y] = WidestStraightLineTexts(box);
        const bool xRow = a < DataDef::Par::CustomerCurve + CurveTable::NumPoints;
        return {WidestTexts::WordText(box, DataDef::ParDefs[a]), xRow ? x : y};
    }
    return {};
}

// On the two-channel device, the one-channel device and the extension
// board's, each list of the windows opened from the main window is as wide
// as its widest item, and each box as its widest value.
TEST_F(WindowSizes, EveryListAndBoxShowsItsWidestTextOnEachDevice) {
    for (const char* device : {"dual", "single", "ext8"}) {
        SCOPED_TRACE(device);
        ASSERT_NO_FATAL_FAILURE(UseDevice(device));
        for (const Opened& c : Windows()) {
            Press(c.button);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window()));
            ASSERT_TRUE(Settle::Window(c.window()));
            EXPECT_EQ(TextFit::TextsCut(c.window(), BoxTexts), std::vector<std::string>{}) << c.name;
            c.window()->close();
        }
    }
}

// The texts the advanced window's boxes and value labels can show beyond
// their own: every value their words show as, the SD card's every state, an
// analog input's name and unit in the widest characters the device keeps,
// and the widest number the PWM register takes.
QStringList AdvancedTexts(const QWidget* part) {
    const FrmAdvanced& advanced = FrmAdvanced::instance();
    for (const int a : advanced.TBoxPar.Indices())
        if (part == advanced.TBoxPar[a]) return {WidestTexts::WordText(part, DataDef::ParDefs[a])};
    for (const int a : advanced.LbPar.Indices())
        if (part == advanced.LbPar[a]) return {WidestTexts::WordText(part, DataDef::ParDefs[a])};
    if (part == advanced.LbVar[DataDef::Live::SdCard]) {
        QStringList states;
        for (int code = 0; code <= 0xFF; ++code)
            states << QString::fromStdString(DataDef::TestoStatoSD(code));
        return states;
    }
    for (const int a : advanced.LbVar.Indices())
        if (part == advanced.LbVar[a]) return {WidestTexts::WordText(part, DataDef::VarDefs[a])};
    for (const int n : advanced.TAIName.Indices()) {
        if (part == advanced.TAIName[n]) return {WidestTexts::ParameterText(part, DataDef::AINameLength)};
        if (part == advanced.TAIUM[n]) return {WidestTexts::ParameterText(part, DataDef::AIUnitLength)};
    }
    for (const int ch : advanced.PWMReg.Indices())
        if (part == advanced.PWMReg[ch]) return {QStringLiteral("-32768")};
    return {};
}

// The advanced window on either link: UPLOAD and the steps of an output's
// calibration are the Modbus link's only.
class AdvancedWindowTexts : public WindowSizes, public ::testing::WithParamInterface<bool> {
protected:
    AdvancedWindowTexts() : WindowSizes(GetParam()) {}
    bool Hart() const { return GetParam(); }
};

// In the service mode, where every control of it shows, each tab of the
// advanced window shows every text of its lists, boxes, labels, buttons and
// frames whole, and every value they can show, on the one-channel device, the
// two-channel device and the extension board's. A window first opened on one
// channel shows channel 2's columns whole once the device has two, whether it
// was closed or open meanwhile.
TEST_P(AdvancedWindowTexts, EveryTabShowsItsWidestTextsOnEachDevice) {
    const auto advanced = [] { return &FrmAdvanced::instance(); };
    const QString link = Hart() ? QStringLiteral("hart") : QStringLiteral("modbus");
    // Each tab; on Modbus each output with the steps of its calibration shown.
    const auto checkTabs = [&](const char* device) {
        const QString name = QStringLiteral("texts-advanced-%1-%2").arg(QLatin1String(device), link);
        EachPage(advanced()->SSTab1, name, [&](const QString& page) {
            EXPECT_EQ(TextFit::TextsCut(advanced(), AdvancedTexts), std::vector<std::string>{})
                << page.toStdString();
            Picture(advanced(), page);
        });
        for (int16_t output = 0; output < 2 && !Hart(); ++output) {
            advanced()->SSTab1->setCurrentIndex(3);
            advanced()->CmdStart4mAOutCal[output]->click();
            ASSERT_TRUE(Settle::Window(advanced()));
            ASSERT_TRUE(advanced()->CmdConfirm[output]->isVisible());
            EXPECT_EQ(TextFit::TextsCut(advanced(), AdvancedTexts), std::vector<std::string>{})
                << "output " << output;
            Picture(advanced(), name + QStringLiteral("-output%1").arg(output));
            advanced()->CmdCancel[output]->click();
        }
    };
    const auto open = [&] {
        Press(W().CmdAdvanced);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(advanced()));
        ASSERT_FALSE(advanced()->FrameWD->isHidden());
        ASSERT_EQ(advanced()->CmdUpload->isHidden(), Hart());
    };
    for (const bool openMeanwhile : {false, true}) {
        SCOPED_TRACE(openMeanwhile ? "open meanwhile" : "closed meanwhile");
        delete advanced();
        ASSERT_NO_FATAL_FAILURE(UseDevice("single"));
        ASSERT_NO_FATAL_FAILURE(open());
        checkTabs("single");
        if (!openMeanwhile) advanced()->close();
        ASSERT_NO_FATAL_FAILURE(UseDevice("dual"));
        if (!openMeanwhile) {
            ASSERT_NO_FATAL_FAILURE(open());
        }
        ASSERT_TRUE(Settle::Window(advanced()));
        checkTabs("dual");
        advanced()->close();
    }
    ASSERT_NO_FATAL_FAILURE(UseDevice("ext8"));
    ASSERT_NO_FATAL_FAILURE(open());
    checkTabs("ext8");
}

INSTANTIATE_TEST_SUITE_P(Link, AdvancedWindowTexts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Hart" : "Modbus");
                         });

} // namespace
