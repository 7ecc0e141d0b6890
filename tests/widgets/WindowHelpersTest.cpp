// The helpers the windows share: list data, device dates, durations, number
// texts, the list scroll, the captions of the editing dialogs and the
// activations of a window.
#include "WindowTestSupport.h"

#include "Settled.h"
#include "WindowHelpers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>

#include <string>

namespace {

// The tests need only the offscreen application; each one builds its own widgets.
class WindowHelpers : public ::testing::Test {
protected:
    void SetUp() override { OffscreenApp(); }
};

// A window that reloads on activation: coming back from its own dialog, or
// from a box over that dialog, is no activation; coming from another window is.
TEST_F(WindowHelpers, ComingBackFromItsOwnDialogIsNoActivation) {
    QWidget window, other;
    QDialog dialog(&window);
    // The message box belongs to the dialog, which in turn belongs to window, so both sit inside
    // window's own family.
    QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Ok, &dialog);
    int activations = 0;
    // The filter only counts what the watch reports as activations of window, and returns false so
    // every event still reaches window.
    struct Watched : QObject {
        General::ActivationWatch watch;
        int& count;
        Watched(QWidget* w, int& n) : watch(w), count(n) { w->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override {
            if (watch.Activated(event)) ++count;
            return false;
        }
    } watched(&window, activations);
    window.show();
    other.show();
    // Activation arrives after the call returns, so the helper waits until the application reports
    // w as the active window.
    const auto activate = [](QWidget* w) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    };
    const struct {
        QWidget* away;
        int counted; // activations of window on its way back
    } cases[] = {{&other, 1}, {&dialog, 0}, {&box, 0}, {&other, 1}};
    for (const auto& c : cases) {
        activate(&window);
        // The count is reset after the first activation, so only the return from c.away is
        // counted.
        activations = 0;
        activate(c.away);
        activate(&window);
        EXPECT_EQ(activations, c.counted) << c.away;
        // The dialog and the box are hidden so the next case starts from window alone.
        dialog.hide();
        box.hide();
    }
}

// The result is -1 for an empty list, for no selection and for a null list. Otherwise it is the
// selected item's data, and 70000 shows that values above 16 bits come through whole.
TEST_F(WindowHelpers, ComboDataOfTheSelectedItem) {
    QComboBox list;
    EXPECT_EQ(General::GetComboData(&list), -1);
    list.addItem("a", 3);
    list.addItem("b", 70000);
    list.setCurrentIndex(-1);
    EXPECT_EQ(General::GetComboData(&list), -1);
    list.setCurrentIndex(1);
    EXPECT_EQ(General::GetComboData(&list), 70000);
    EXPECT_EQ(General::GetComboData(nullptr), -1);
}

TEST_F(WindowHelpers, DeviceDateAndTimeInLabelsOrBoxes) {
    QLineEdit date;
    QLabel time;
    // The seconds count from 01/01/2000: 5184000 is 60 days, which is January's 31 days plus
    // 2000's 29 days of February, so 03/01/2000. Labels and line edits are filled alike.
    General::ShowDeviceDateTime(5184000, &date, &time);
    EXPECT_EQ(date.text().toStdString(), "03/01/2000");
    EXPECT_EQ(time.text().toStdString(), "00:00:00");
    QLabel otherDate;
    QLineEdit otherTime;
    General::ShowDeviceDateTime(669132309, &otherDate, &otherTime);
    EXPECT_EQ(otherDate.text().toStdString(), "03/15/2021");
    EXPECT_EQ(otherTime.text().toStdString(), "14:05:09");
    General::ShowDeviceDateTime(0, &otherDate, &otherTime);
    EXPECT_EQ(otherDate.text().toStdString(), "01/01/2000");
}

TEST_F(WindowHelpers, NumbersInThePanelsSense) {
    // Accepted are surrounding spaces, a comma or a point as the decimal mark, a sign, a bare
    // leading or trailing decimal mark, and a full exponent. Refused are two marks, a sign or mark
    // alone, a cut-off exponent, hex and inf.
    for (const char* yes : {"0", "12", " -12.5 ", "12,5", "+.5", "5.", "1e3", "1E-3", "2,5e+2"})
        EXPECT_TRUE(General::IsNumeric(yes)) << yes;
    for (const char* no :
         {"", "  ", "-", ".", "1.2.3", "1,2.3", "1e", "1e+", "12a", "a12", "1 2", "0x10", "inf"})
        EXPECT_FALSE(General::IsNumeric(no)) << no;
}

TEST_F(WindowHelpers, FixedWidthNumberFields) {
    // The comma is read as a point and the number is formatted by the pattern, then right-aligned
    // to the width. A narrower width keeps the left end ("12.50" to "12."), "0" rounds 12.5 up to
    // 13, and a non-number gives only blanks.
    EXPECT_EQ(General::FormatNumberField("12,5", "0.00", 8), "   12.50");
    EXPECT_EQ(General::FormatNumberField("12,5", "0.00", 3), "12.");
    EXPECT_EQ(General::FormatNumberField("12,5", "", 6), "  12.5");
    EXPECT_EQ(General::FormatNumberField("12.5", "0", 2), "13");
    EXPECT_EQ(General::FormatNumberField("x", "0.00", 4), "    ");
    EXPECT_EQ(General::FormatNumberField("7", "0", 0), "");
}

TEST_F(WindowHelpers, NormalisedNumbers) {
    // The comma becomes a point and the pattern is applied. With no pattern the surrounding spaces
    // stay, and a non-number gives "".
    EXPECT_EQ(General::NormalizeNumber("1,5", ""), "1.5");
    EXPECT_EQ(General::NormalizeNumber("1,5", "0.00"), "1.50");
    EXPECT_EQ(General::NormalizeNumber(" 2,25 ", ""), " 2.25 ");
    EXPECT_EQ(General::NormalizeNumber("abc", "0.00"), "");
    EXPECT_EQ(General::NormalizeNumber("", ""), "");
}

TEST_F(WindowHelpers, CaptionsShowOneAmpersandForTwo) {
    EXPECT_EQ(General::LabelText("System Date && Time [mm/dd/yyyy hh:mm:ss]").toStdString(),
              "System Date & Time [mm/dd/yyyy hh:mm:ss]");
    EXPECT_EQ(General::LabelText("Tag").toStdString(), "Tag");
}

TEST_F(WindowHelpers, ListScrollsOverTheGivenWidth) {
    QListWidget list;
    list.addItem("short");
    list.resize(200, 120);
    list.show();
    ASSERT_TRUE(Settle::Window(&list));
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    // The list keeps the given width of 500 for items added later. Its scroll maximum becomes 500
    // less the viewport's width.
    Util::SetListHScroll(&list, 500);
    list.addItem("added later");
    list.doItemsLayout();
    // The list lays its items out again on a timer of its own.
    int maximum = -1;
    ASSERT_TRUE(Settle::Until([&list] { return list.horizontalScrollBar()->maximum(); }, &maximum));
    EXPECT_EQ(maximum, 500 - list.viewport()->width());
}

} // namespace
