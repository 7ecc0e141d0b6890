// The parameter editor as the user sees it: limits, slider, keys and errors.
// What it writes to the device is checked against the simulator in EditParametersOnSimTest.
#include "WindowTestSupport.h"

#include "DataDef.h"
#include "FrmSendPar.h"
#include "WindowHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace {

// Each test starts from an offscreen application with the data definitions loaded, and from a
// fresh line edit that plays the opener's box. TearDown deletes the shared windows first and only
// then the box they were opened over.
class ParameterEditor : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenApp();
        DataDef::InitDataDef();
        box_ = std::make_unique<QLineEdit>();
    }
    void TearDown() override {
        SingleWindows::DeleteAll();
        box_.reset();
    }

    // Opens the editor for parameter address from box as the valve window
    // does (nothing read or written on a device), and acts while it is open.
    void Edit(int32_t address, const std::function<void(FrmSendPar&)>& act) {
        // AnswerModal runs the first function, which opens the modal editor over box as the valve
        // window would, and runs the second while the editor is open. The third argument false
        // keeps the editor away from any device.
        AnswerModal([&] { General::OpenParamEditor(box_.get(), address, false); },
                    [&](QWidget*) {
                        FrmSendPar& editor = FrmSendPar::instance();
                        act(editor);
                        // An act that sent or closed the editor leaves nothing to do. An editor
                        // still open is cancelled, so the modal opening returns and the test can
                        // go on.
                        if (editor.isVisible()) editor.CmdAnnulla->click();
                    });
    }
    static std::string Text(const QLabel* label) { return label->text().toStdString(); }

    QLineEdit& box() { return *box_; }

private:
    std::unique_ptr<QLineEdit> box_;
};

// Kp IN (address 3) moves its slider in tenths. The box's 12.3 puts the slider at 123, and the
// limits 0.1 and 100.0 become 1 and 1000. The tick interval 50 is the maximum 1000 divided by 20.
TEST_F(ParameterEditor, KpInLimitsAndSlider) {
    box().setText("12.3");
    Edit(3, [](FrmSendPar& e) {
        EXPECT_EQ(e.windowTitle().toStdString(), "Parameter Send");
        EXPECT_EQ(Text(e.LbNomePar), "Kp IN");
        EXPECT_EQ(e.TParGen->text().toStdString(), "12.3");
        // The editor selects the whole text when it opens, so the first key typed replaces it.
        EXPECT_EQ(e.TParGen->selectedText().toStdString(), "12.3");
        EXPECT_TRUE(e.LbErr->isHidden());
        EXPECT_TRUE(e.TNumPar->isHidden());
        EXPECT_EQ(e.SliderSendPar->minimum(), 1);
        EXPECT_EQ(e.SliderSendPar->maximum(), 1000);
        EXPECT_EQ(e.SliderSendPar->tickInterval(), 50);
        EXPECT_EQ(e.SliderSendPar->value(), 123);
        EXPECT_EQ(Text(e.LbMin), "0.1");
        EXPECT_EQ(Text(e.LbMax), "100.0");
    });
}

// Address 9 reads its limits in the two decimals of its format "0.00". Its HART command and HART
// id are both -1.
TEST_F(ParameterEditor, LimitsAreTheOnesTheFormatShows) {
    Edit(9, [](FrmSendPar& e) {
        EXPECT_DOUBLE_EQ(e.SendMin, 0.05);
        EXPECT_DOUBLE_EQ(e.SendMax, 20);
        EXPECT_EQ(e.SendStep, 20);
        EXPECT_EQ(e.SendFmt, "0.00");
        EXPECT_EQ(e.SendNumPar, 9);
        EXPECT_EQ(e.SendHartCmd, -1);
        EXPECT_EQ(e.SendHartId, -1);
    });
}

// This slider is not scaled: the box's 70000 sets it to 70000. Its tick interval is again the
// maximum divided by 20, rounded up: 16777215 / 20 = 838860.75, so 838861.
TEST_F(ParameterEditor, DeviceIdentifierSliderOverItsWholeRange) {
    box().setText("70000");
    Edit(352, [](FrmSendPar& e) {
        EXPECT_EQ(e.SendDataType, 2);
        EXPECT_EQ(e.SliderSendPar->minimum(), 1);
        EXPECT_EQ(e.SliderSendPar->maximum(), 16777215);
        EXPECT_EQ(e.SliderSendPar->tickInterval(), 838861);
        EXPECT_EQ(e.SliderSendPar->value(), 70000);
    });
}

// Address 5 moves in whole units with the format "0.0". Slider value 150 writes "150.0" to both
// the text and the tip. Going the other way, 400 lies past the 300.0 maximum and leaves the slider
// where it was. "20,5" is read with the comma as the decimal point, and the text is left as typed.
TEST_F(ParameterEditor, SliderMovedByTheUserWritesTheTextAndTipButTheBoxOnlyMovesItWithinTheLimits) {
    box().setText("10.0");
    Edit(5, [](FrmSendPar& e) {
        e.SliderSendPar->triggerAction(QSlider::SliderToMaximum);
        EXPECT_EQ(e.TParGen->text().toStdString(), "300.0");
        e.SliderSendPar->setValue(150);
        EXPECT_EQ(e.TParGen->text().toStdString(), "150.0");
        EXPECT_EQ(e.SliderSendPar->toolTip().toStdString(), "150.0");

        e.TParGen->setText("400");
        // Leaving the box is what carries the typed text over to the slider.
        e.TParGen_LostFocus();
        EXPECT_EQ(e.SliderSendPar->value(), 150);
        e.TParGen->setText("20,5");
        e.TParGen_LostFocus();
        EXPECT_EQ(e.SliderSendPar->value(), 20); // 20.5 to the even neighbour
        EXPECT_EQ(e.TParGen->text().toStdString(), "20,5");
    });
}

// 0.05 is under Kp IN's minimum of 0.1, so the editor shows a bold range error and stays open.
// Since neither Send is taken, the opener's box keeps 1.0.
TEST_F(ParameterEditor, ValueOutsideTheLimitsKeepsTheDialogOpen) {
    box().setText("1.0");
    Edit(3, [&](FrmSendPar& e) {
        e.TParGen->setText("0.05");
        e.CmdInvia->click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_FALSE(e.LbErr->isHidden());
        EXPECT_EQ(Text(e.LbErr), "Data out of range");
        EXPECT_TRUE(e.LbErr->font().bold());

        // Not a number: nothing at all.
        e.LbErr->hide();
        e.TParGen->setText("abc");
        e.CmdInvia->click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(e.LbErr->isHidden());
    });
    EXPECT_EQ(box().text().toStdString(), "1.0");
}

// With no device, Send closes the editor and copies the text to the box as typed, comma included.
TEST_F(ParameterEditor, WithoutDeviceSendPutsTheTextAsTypedIntoTheBox) {
    Edit(3, [](FrmSendPar& e) {
        e.TParGen->setText("12,3");
        e.CmdInvia->click();
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(box().text().toStdString(), "12,3");
}

// Each key acts only on its release: after the press the editor is still open. The box lives on
// from case to case, so the "50" sent in the first case is what Escape and Cancel leave behind.
TEST_F(ParameterEditor, EnterAndEscActWhenReleased) {
    struct Case {
        const char* typed;
        Qt::Key key;
        // This is a function rather than a pointer, because the controls exist only once the
        // editor is open.
        QWidget* (*focus)(FrmSendPar&); // the control that has the focus
        const char* box;                // the opener's box afterwards
    } cases[] = {
        {"50", Qt::Key_Return, [](FrmSendPar& e) -> QWidget* { return e.TParGen; }, "50"},
        {"60", Qt::Key_Escape, [](FrmSendPar& e) -> QWidget* { return e.TParGen; }, "50"},
        // Enter on the focused Cancel button cancels; on Send it sends.
        {"70", Qt::Key_Return, [](FrmSendPar& e) -> QWidget* { return e.CmdAnnulla; }, "50"},
        {"80", Qt::Key_Return, [](FrmSendPar& e) -> QWidget* { return e.CmdInvia; }, "80"},
    };
    for (const Case& c : cases) {
        // Each case opens its own editor over the same box and the same address 3.
        Edit(3, [&c](FrmSendPar& e) {
            QWidget* focus = c.focus(e);
            e.TParGen->setText(c.typed);
            QTest::keyPress(focus, c.key);
            EXPECT_TRUE(e.isVisible()) << c.typed;
            QTest::keyRelease(focus, c.key);
            EXPECT_FALSE(e.isVisible()) << c.typed;
        });
        EXPECT_EQ(box().text().toStdString(), c.box) << c.typed;
    }
}

// These checks work on the instance without opening it. A step of 0, or a maximum of 0, hides the
// slider and leaves the minimum label blank.
TEST_F(ParameterEditor, NoSliderWithoutStepOrRange) {
    FrmSendPar& e = FrmSendPar::instance();
    e.SendMin = 0;
    e.SendMax = 10;
    e.SendStep = 0;
    e.InitSliderSendVar();
    EXPECT_TRUE(e.SliderSendPar->isHidden());
    EXPECT_TRUE(e.LbMin->text().isEmpty());

    e.SendStep = 1;
    e.SendMax = 0;
    e.InitSliderSendVar();
    EXPECT_TRUE(e.SliderSendPar->isHidden());
    EXPECT_FALSE(e.SliderSendPar->isEnabled());
    // A disabled slider is not positioned.
    const int before = e.SliderSendPar->value();
    e.SetSliderSendVar(before + 5);
    EXPECT_EQ(e.SliderSendPar->value(), before);
}

// Fields set on the loaded instance stay until the next opening. Once that editor closes,
// instance() hands out one loaded anew: SendToDevice is true, SendStep is 0 and the slider has no
// tip.
TEST_F(ParameterEditor, EveryOpeningLoadsItAgain) {
    FrmSendPar& e = FrmSendPar::instance();
    e.SendToDevice = false;
    e.SendStep = 7;
    e.SendFmt = "0.0";
    // Still loaded: nothing changes.
    EXPECT_FALSE(FrmSendPar::instance().SendToDevice);
    Edit(5, [](FrmSendPar& opened) { opened.SliderSendPar->setValue(150); });
    // Closed: the next opener finds it loaded anew, without the last slider's tip.
    EXPECT_TRUE(FrmSendPar::instance().SendToDevice);
    EXPECT_EQ(FrmSendPar::instance().SendStep, 0);
    EXPECT_TRUE(FrmSendPar::instance().SliderSendPar->toolTip().isEmpty());
}

} // namespace
