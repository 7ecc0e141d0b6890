// The main window on the screens it is made for, running against kv7sim: on
// a 1366 x 768 laptop less its task bar it opens on the screen and shows every
// control at once, each text whole, on both links and with one channel or
// two; the slow trend stays readable there and takes a larger screen's room.
#include "StartupTestSupport.h"

#include "OnScreen.h"
#include "SlowGraph.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace {

// Room the style draws around a text in a box, a button or a list.
constexpr int Chrome = 8;

std::string NameOf(const QWidget* part) {
    return part->objectName().toStdString() + " " + part->metaObject()->className();
}

int TextWidth(const QWidget* part, const QString& text) {
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    return part->fontMetrics().horizontalAdvance(shown);
}

// The width the part's text, and its picture or mark, need; 0 for a part that
// shows no text of its own.
int NeededWidth(const QWidget* part) {
    if (const auto* label = qobject_cast<const QLabel*>(part)) {
        if (label->wordWrap() || label->text().isEmpty()) return 0;
        return TextWidth(label, label->text()) + 2 * label->margin() + label->indent();
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(part)) return TextWidth(box, box->text()) + Chrome;
    if (const auto* list = qobject_cast<const QComboBox*>(part)) {
        const QString shown = list->currentIndex() < 0 ? list->placeholderText() : list->currentText();
        return TextWidth(list, shown) + list->style()->pixelMetric(QStyle::PM_MenuButtonIndicator) + Chrome;
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(part)) {
        if (check->text().isEmpty()) return 0;
        return TextWidth(check, check->text()) + check->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
               check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(part)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return tool->iconSize().width();
        return std::max(TextWidth(tool, tool->text()), tool->iconSize().width());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(part))
        return TextWidth(button, button->text()) + Chrome;
    if (const auto* frame = qobject_cast<const QGroupBox*>(part))
        return TextWidth(frame, frame->title()) + Chrome;
    return 0;
}

// The visible parts of the window that lie outside what it shows, and those
// whose text does not fit them, by name; the tabs whose caption is cut.
std::vector<std::string> Faults(frmMain& w) {
    std::vector<std::string> faults;
    auto* scroll = qobject_cast<QScrollArea*>(w.centralWidget());
    const QRect shown(scroll->viewport()->mapTo(&w, QPoint(0, 0)), scroll->viewport()->size());
    for (QWidget* part : scroll->widget()->findChildren<QWidget*>()) {
        if (!part->isVisible()) continue;
        const QRect where(part->mapTo(&w, QPoint(0, 0)), part->size());
        if (!shown.contains(where)) faults.push_back("outside: " + NameOf(part));
        const int needed = NeededWidth(part);
        if (needed > 0 && needed > part->contentsRect().width())
            faults.push_back("text cut: " + NameOf(part) + " " + std::to_string(needed) + " > " +
                             std::to_string(part->contentsRect().width()));
        if (part->fontMetrics().height() > part->height() && needed > 0)
            faults.push_back("text cut at the top: " + NameOf(part));
        if (const auto* bar = qobject_cast<const QTabBar*>(part)) {
            for (int t = 0; t < bar->count(); ++t)
                if (bar->isTabVisible(t) && (!bar->rect().contains(bar->tabRect(t)) ||
                                             bar->tabRect(t).width() < TextWidth(bar, bar->tabText(t))))
                    faults.push_back("tab cut: " + bar->tabText(t).toStdString());
        }
    }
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
        sim = std::make_unique<SimProcess>(link == Link::Hart ? std::vector<std::string>{"--hart"}
                                                              : std::vector<std::string>{});
        for (const std::string& set : sets)
            SimSet(*sim, set);
        sim->closePort(); // the panel is the only peer on the line
        ASSERT_NE(screen, nullptr);
        W().setScreen(screen);
        ASSERT_TRUE(W().Start((link == Link::Hart ? "1 " : "0 ") + sim->port()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        SlowGraph::AttivaSlowGraph(); // as the main window's first activation does
        if (link == Link::Modbus) {
            ASSERT_TRUE(TickUntil([] { return ParametersRead(); }, 60));
        }
        Ticks(12);
        LogIn();
        QApplication::processEvents();
    }

    // The window as it opened, kept for the documentation when asked for.
    void Picture(const char* name) {
        const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
        if (folder.isEmpty()) return;
        ASSERT_TRUE(W().grab().save(QDir(folder).filePath(QLatin1String(name))));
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
            QApplication::processEvents();
            EXPECT_EQ(Faults(W()), std::vector<std::string>{}) << W().SSTabMain->tabText(t).toStdString();
        }
        W().SSTabMain->setCurrentIndex(0);
        QApplication::processEvents();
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

} // namespace
