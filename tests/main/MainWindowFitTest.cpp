// The main window on the screens it is made for, running against kv7sim: on
// a 1366 x 768 laptop less its task bar it opens on the screen and shows every
// control at once, each text whole (every item of its lists, every value its
// boxes and value labels can be given), on both links and with one channel,
// two or the extension board's; the slow trend stays readable there and takes
// a larger screen's room.
// The command bar beside the menus gives each caption and the banner its room
// at every login level, in the service mode and with a parameter file shown.
#include "StartupTestSupport.h"

#include "CodeTexts.h"
#include "DeviceTexts.h"
#include "FrmSelezione.h"
#include "NumberFormat.h"
#include "OnScreen.h"
#include "PlotClock.h"
#include "Settled.h"
#include "SlowGraph.h"
#include "TextFit.h"
#include "WidestTexts.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using TextFit::NameOf;

// The texts a box or a value label of the main window can be given beyond
// what it shows now: every value of its word in its format, every name of its
// error modes, every text the device keeps in it, every number of its form.
QStringList MainWindowTexts(const QWidget* part) {
    using namespace WidestTexts;
    using namespace DataDef::Live;
    const frmMain& w = frmMain::instance();
    const auto digits = [part](const char* form) { return WidestDigits(part, QLatin1String(form)); };
    // The names of a channel's modes, numbered from first: channel 2's from
    // the device's mode 8 on; one the device does not know is "Unknown" and
    // its number.
    const auto modes = [part](int first) {
        QStringList names;
        for (int mode = 0; mode < 16; ++mode)
            names << QString::fromStdString(DataDef::GetTripModeText(first + mode, false));
        return Widest(part, names);
    };
    for (const int a : w.TBoxPar.Indices()) {
        if (part != w.TBoxPar[a]) continue;
        if (a == DataDef::Par::DeviceId) {
            const VarDef& low = DataDef::ParDefs[a];
            return {WidestDigits(
                part, QString::fromStdString(General::FormatScaled(low.Scale, 0xFFFFFFFF, low.Fmt)))};
        }
        return {WordText(part, DataDef::ParDefs[a])};
    }
    for (const int a : w.TErrMode.Indices())
        if (part == w.TErrMode[a]) return {modes(a < DataDef::Ch2ParOffset ? 0 : 8)};
    for (const int a : w.TTripErrMode.Indices())
        if (part == w.TTripErrMode[a]) return {modes(0) + (DataDef::ModoMono ? QString() : '/' + modes(8))};
    for (const int a : w.LbVar.Indices()) {
        if (part != w.LbVar[a] && part != w.LbVar2[a]) continue;
        const VarDef& def = DataDef::VarDefs[a];
        if (def.Kind != VarKind::ErrorCode) {
            // A position the device says is not valid shows as "--".
            if (a == ActualPosition || a == DataDef::Ch2Var(ActualPosition))
                return {WordText(part, def), QStringLiteral("--")};
            return {WordText(part, def)};
        }
        // The codes with a text, any other as its number, and the link's state.
        QStringList errors = {QStringLiteral("Communication Lost"), QStringLiteral("Off Line Mode"),
                              WidestDigits(part, QString::fromStdString(DataDef::GetErrorText(-32768)))};
        for (int code = 0; code < static_cast<int>(DataDef::ErrText.size()); ++code)
            errors << QString::fromStdString(DataDef::GetErrorText(code));
        return {Widest(part, errors)};
    }
    for (const int channel : w.TPos.Indices())
        if (part == w.TPos[channel]) return {digits("100.00")};
    const General::DateTimeTexts clock = General::DeviceDateTimeTexts(0);
    if (part == w.txtDate) return {WidestDigits(part, QString::fromStdString(clock.Date))};
    if (part == w.txtTime) return {WidestDigits(part, QString::fromStdString(clock.Time))};
    // The time under the pointer on the slow trend.
    if (part == w.LbDateTime) return {WidestDigits(part, QString::fromStdString(StampDateTimeText(0)))};
    // Day and month as the device's bytes give them, up to 255; the year
    // 1900 and a byte.
    if (part == w.txtHARTDate) return {digits("255/255/2155")};
    if (part == w.txtHARTMessage) return {HartText(part, 32)};
    if (part == w.txtHARTDesc) return {HartText(part, 16)};
    if (part == w.txtHARTTag) return {HartText(part, 8)};
    if (part == w.txtComando) return {digits("255")};
    const auto widestByte = [part] {
        std::set<std::string> bytes;
        for (int16_t b = 0; b < 256; ++b)
            bytes.insert(Util::Hex2(b));
        return Widest(part, bytes);
    };
    if (part == w.txtResponseCode || part == w.txtDeviceStatus || part == w.txtErrorCode)
        return {widestByte()};
    // The manufacturer, the device type and three bytes of its number.
    if (part == w.txtLongAddress) return {widestByte().repeated(5)};
    if (part == w.LBCounter || part == w.LbErr) return {digits("4294967295")};
    return {};
}

// A visible part that lies outside what its row or area shows, or with a
// text it cannot show whole: one it shows now, an item of a list, a value a
// box or a label can be given; a tab bar's cut captions.
void PartFaults(const QWidget* part, const QRect& shown, const QWidget* window,
                std::vector<std::string>& faults) {
    const QRect where(part->mapTo(window, QPoint(0, 0)), part->size());
    if (!shown.contains(where)) faults.push_back("outside: " + NameOf(part));
    for (const std::string& cut : TextFit::CutTexts(part, TextFit::MoreTexts(part, MainWindowTexts)))
        faults.push_back("text cut: " + cut);
    for (const std::string& cut : TextFit::HeightCut(part))
        faults.push_back("text cut at the top: " + cut);
}

// The menus' row: each menu shown in it (none behind the row's extension
// button, none under the command bar), the command bar's buttons and the
// banner within the window, each caption whole.
void RowFaults(frmMain& w, std::vector<std::string>& faults) {
    QMenuBar* row = w.menuBar();
    const QRect shown(row->mapTo(&w, QPoint(0, 0)), row->size());
    if (!w.rect().contains(shown)) faults.push_back("menu row outside the window");
    const QWidget* commands = row->cornerWidget(Qt::TopRightCorner);
    for (QAction* menu : row->actions()) {
        const QRect place = row->actionGeometry(menu);
        if (place.isEmpty() || !row->rect().contains(place) || place.intersects(commands->geometry()))
            faults.push_back("menu not shown whole: " + menu->text().toStdString());
    }
    for (QWidget* part : row->findChildren<QWidget*>())
        if (part->isVisible()) PartFaults(part, shown, &w, faults);
}

// The visible parts of the window that lie outside what it shows, and those
// whose text does not fit them, by name; the tabs whose caption is cut.
std::vector<std::string> Faults(frmMain& w) {
    std::vector<std::string> faults;
    RowFaults(w, faults);
    auto* scroll = qobject_cast<QScrollArea*>(w.centralWidget());
    const QRect shown(scroll->viewport()->mapTo(&w, QPoint(0, 0)), scroll->viewport()->size());
    for (QWidget* part : scroll->widget()->findChildren<QWidget*>())
        if (part->isVisible()) PartFaults(part, shown, &w, faults);
    if (scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible())
        faults.push_back("scrolls");
    return faults;
}

class MainWindowFit : public StartedPanel {
protected:
    static QScreen* Named(const char* name) {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == QLatin1String(name)) return screen;
        return nullptr;
    }
    QScreen* Laptop() { return Named("laptop"); }
    QScreen* Desktop() { return Named("desktop"); }

    enum class Link { Modbus, Hart };
    // Started on the screen against the simulated device, its parameters read
    // (the Modbus link reads them at once), the slow trend drawing, logged in.
    void Start(QScreen* screen, Link link = Link::Modbus, const std::vector<std::string>& sets = {}) {
        StartNobodyLoggedIn(screen, link, sets);
        LogIn();
        ASSERT_TRUE(Settle::Window(&W()));
    }

    // As Start, before anybody logs in; with the service switch as the whole
    // command line the user chooses the link in the link window.
    void StartNobodyLoggedIn(QScreen* screen, Link link, const std::vector<std::string>& sets,
                             bool serviceSwitch = false) {
        sim = std::make_unique<SimProcess>(link == Link::Hart ? std::vector<std::string>{"--hart"}
                                                              : std::vector<std::string>{});
        for (const std::string& set : sets)
            SimSet(*sim, set);
        // The pictures show the slow trend's curves moving.
        if (!PictureFolder().isEmpty()) {
            ASSERT_EQ(sim->control("wave on"), "ok");
        }
        sim->closePort(); // the panel is the only peer on the line
        ASSERT_NE(screen, nullptr);
        W().setScreen(screen);
        if (serviceSwitch) {
            FrmSelezione::instance().PortLister = [port = sim->port()] {
                return std::vector<std::string>{port};
            };
            bool started = false;
            AnswerModal([&] { started = W().Start(ServiceSwitch); },
                        [link](QWidget*) {
                            FrmSelezione& choice = FrmSelezione::instance();
                            choice.CmbSelezione->setCurrentIndex(link == Link::Hart ? 1 : 0);
                            choice.CmdConferma->click();
                        });
            ASSERT_TRUE(started);
            ASSERT_TRUE(General::ServiceMode);
        } else {
            ASSERT_TRUE(W().Start((link == Link::Hart ? "1 " : "0 ") + sim->port()));
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        SlowGraph::AttivaSlowGraph(); // as the main window's first activation does
        if (link == Link::Modbus) {
            ASSERT_TRUE(TickUntil([] { return ParametersRead(); }, 60));
        }
        Ticks(12);
        ASSERT_TRUE(Settle::Window(&W()));
    }

    static QString PictureFolder() { return qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR"); }

    // The window as it opened, kept for the documentation when asked for,
    // once the slow trend has drawn a minute of the plant's waves.
    void Picture(const char* name) {
        if (PictureFolder().isEmpty()) return;
        QTest::qWait(60000);
        ASSERT_TRUE(W().grab().save(QDir(PictureFolder()).filePath(QLatin1String(name))));
    }

    // The frame on the screen, and the window as a whole on each tab of the
    // lower tab control.
    void ExpectFits(QScreen* screen) {
        EXPECT_EQ(W().screen(), screen);
        EXPECT_TRUE(screen->availableGeometry().contains(W().frameGeometry()))
            << W().frameGeometry().x() << "," << W().frameGeometry().y() << " " << W().frameGeometry().width()
            << "x" << W().frameGeometry().height();
        // A window manager's title bar and borders find room too.
        EXPECT_TRUE(screen->availableGeometry().contains(
            QRect(W().frameGeometry().topLeft(), W().size().grownBy(OnScreen::AssumedFrame))));
        for (int t = 0; t < W().SSTabMain->count(); ++t) {
            if (!W().SSTabMain->isTabVisible(t)) continue;
            W().SSTabMain->setCurrentIndex(t);
            ASSERT_TRUE(Settle::Window(&W()));
            EXPECT_EQ(Faults(W()), std::vector<std::string>{}) << W().SSTabMain->tabText(t).toStdString();
        }
        W().SSTabMain->setCurrentIndex(0);
        ASSERT_TRUE(Settle::Window(&W()));
    }

    QSize Plot() { return W().PicCrv->contentsRect().size(); }

    std::unique_ptr<SimProcess> sim;
};

const QSize LeastPlot(480, 200);

TEST_F(MainWindowFit, TwoChannelsOnALaptopShowEveryControlWhole) {
    Start(Laptop());
    ASSERT_FALSE(DataDef::ModoMono);
    ASSERT_TRUE(W().SSTabMain->isTabVisible(2));
    ExpectFits(Laptop());
    Picture("main-window.png");
    EXPECT_GE(Plot().width(), LeastPlot.width());
    EXPECT_GE(Plot().height(), LeastPlot.height());
}

TEST_F(MainWindowFit, OneChannelOnALaptopShowsEveryControlWhole) {
    Start(Laptop(), Link::Modbus, {"preset single"});
    ASSERT_TRUE(DataDef::ModoMono);
    ASSERT_FALSE(W().SSTabMain->isTabVisible(2));
    ExpectFits(Laptop());
    Picture("main-window-single.png");
    EXPECT_GE(Plot().width(), LeastPlot.width());
    EXPECT_GE(Plot().height(), LeastPlot.height());
}

// The extension board's valves 7 and 8 and trips 7 and 8 make the right-hand
// column and the legend longer.
TEST_F(MainWindowFit, TheExtensionBoardOnALaptopShowsEveryControlWhole) {
    Start(Laptop(), Link::Modbus, {"preset ext8"});
    ASSERT_TRUE(General::HwExt);
    ASSERT_TRUE(W().CkT[8]->isVisible());
    ExpectFits(Laptop());
    EXPECT_GE(Plot().width(), LeastPlot.width());
    EXPECT_GE(Plot().height(), LeastPlot.height());
}

TEST_F(MainWindowFit, TheHartLinkOnALaptopShowsEveryControlWhole) {
    Start(Laptop(), Link::Hart);
    ASSERT_TRUE(W().CmdRefreshHART->isVisible());
    ASSERT_TRUE(W().SSTabMain->isTabVisible(3));
    ExpectFits(Laptop());
    W().SSTabMain->setCurrentIndex(3);
    Picture("main-window-hart.png");
    EXPECT_GE(Plot().width(), LeastPlot.width());
    EXPECT_GE(Plot().height(), LeastPlot.height());
}

TEST_F(MainWindowFit, ALargerScreenGivesTheSlowTrendMoreRoom) {
    Start(Desktop());
    ExpectFits(Desktop());
    EXPECT_GT(Plot().width(), LeastPlot.width() + 100);
    EXPECT_GT(Plot().height(), LeastPlot.height() + 100);
}

// What changes the menus' row: the login level shows "Orvan" at level 2, a
// parameter file shows the banner, the service switch starts the panel.
struct RowState {
    const char* name;
    int level;
    bool fromFile;
};
// Walked in this order; the file mode, once entered, stays to the end.
constexpr RowState RowStates[] = {
    {"level 0", 0, false},
    {"level 1", 1, false},
    {"level 2", 2, false},
    {"level 1, parameter file", 1, true},
    {"level 2, parameter file", 2, true},
    {"level 0, parameter file", 0, true},
};

// The screen, kv7sim's preset (two channels, one, the extension board), the
// HART link or Modbus, the service switch as the command line or not.
using RowSetting = std::tuple<const char*, const char*, bool, bool>;

class CommandBar : public MainWindowFit, public ::testing::WithParamInterface<RowSetting> {};

TEST_P(CommandBar, ShowsEveryCaptionAndTheBannerWholeInEveryState) {
    const auto [screenName, preset, hart, serviceSwitch] = GetParam();
    QScreen* screen = Named(screenName);
    ASSERT_NO_FATAL_FAILURE(StartNobodyLoggedIn(screen, hart ? Link::Hart : Link::Modbus,
                                                {std::string("preset ") + preset}, serviceSwitch));
    for (const RowState& state : RowStates) {
        SCOPED_TRACE(state.name);
        ASSERT_NO_FATAL_FAILURE(LogIn(state.level));
        if (state.fromFile && !DataDef::ParDaFile) {
            // The device's parameters saved and loaded again, as File > Save
            // and File > Load do; the next tick shows the panel off line with
            // its banner.
            ASSERT_TRUE(W().SalvaParametriKV7(Path("device.kv7")));
            ASSERT_TRUE(W().CaricaParametriKV7(Path("device.kv7")));
            W().TimerComDSP_Timer();
        }
        ASSERT_TRUE(Settle::Window(&W()));
        ASSERT_EQ(W().CmdAdvanced->isVisible(), state.level == 2);
        ASSERT_EQ(W().LbWarning->isVisible() && W().LbWarning->text() == "Press  DownLoad to go  On Line ",
                  state.fromFile);
        ExpectFits(screen);
    }
}

std::string RowSettingName(const ::testing::TestParamInfo<RowSetting>& info) {
    const auto [screen, preset, hart, serviceSwitch] = info.param;
    return std::string(screen) + "_" + preset + (hart ? "_Hart" : "_Modbus") +
           (serviceSwitch ? "_ServiceSwitch" : "");
}

INSTANTIATE_TEST_SUITE_P(Screens, CommandBar,
                         ::testing::Combine(::testing::Values("laptop", "monitor"),
                                            ::testing::Values("dual", "single", "ext8"), ::testing::Bool(),
                                            ::testing::Bool()),
                         RowSettingName);

} // namespace
