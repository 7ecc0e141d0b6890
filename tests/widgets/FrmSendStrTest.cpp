// The text editor's checks by kind of text. What it writes to the device is
// checked against the simulator in EditParametersOnSimTest.
#include "WindowTestSupport.h"

#include "DataDef.h"
#include "FrmSendStr.h"
#include "General.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

namespace {

// Setting no link for each test means Send takes a valid text without writing it anywhere.
class TextEditor : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenApp();
        DataDef::InitDataDef();
        General::ModCom = General::LinkNotChosen;
    }
    void TearDown() override { SingleWindows::DeleteAll(); }

    // The refusal Send shows for text, or "" when Send takes it (and, with
    // no link chosen, writes nowhere).
    static std::string Refusal(int16_t type, int16_t maxLength, const std::string& text) {
        FrmSendStr& d = FrmSendStr::instance();
        d.LbErr->hide();
        d.StrType = type;
        d.StrMaxLen = maxLength;
        d.StrNumPar = 68;
        d.StrHartCmd = -1;
        d.StrHartId = -1;
        d.TStrGen->setText(QString::fromStdString(text));
        d.CmdInvia_Click();
        // An empty string means Send took the text.
        return d.LbErr->isHidden() ? std::string() : d.LbErr->text().toStdString();
    }
};

// For dates, times and the clock the layout is checked before the values: "1/2/2020" fails on
// layout, while "02/30/2020" fails as a date. 2020 is a leap year, so 02/29 passes. Only
// ParameterText takes an empty text. With a maximum length of 3, even the two-character "ab" is
// refused with that length in the message.
TEST_F(TextEditor, ChecksByKindOfText) {
    struct Case {
        int16_t type, maxLength;
        std::string text, refusal;
    } cases[] = {
        {FrmSendStr::HartText, 8, "TAG12345X", "Max String Lenght is: 8"},
        {FrmSendStr::HartText, 8, "", "Parameter is not defined"},
        {FrmSendStr::HartText, 8, "TAG12345", ""},
        // Six bits a character: small letters go as capitals, others would arrive as another character.
        {FrmSendStr::HartText, 8, "a-z [_]?", ""},
        {FrmSendStr::HartText, 8, "TANK{2}", "Character not allowed: {"},
        {FrmSendStr::HartText, 16, "POMPE É", "Character not allowed: É"},
        {FrmSendStr::HartText, 32, "LINE`1", "Character not allowed: `"},
        {FrmSendStr::HartDate, 10, "1/2/2020", "Valid date format is mm/dd/yyyy"},
        {FrmSendStr::HartDate, 10, "02/30/2020", "Date is not valid (mm/dd/yyyy)"},
        {FrmSendStr::HartDate, 10, "", "Parameter is not defined"},
        {FrmSendStr::HartDate, 10, "02/29/2020", ""},
        // The HART date field holds the years 1900 to 2155.
        {FrmSendStr::HartDate, 10, "12/31/1899", "Date is not valid (mm/dd/yyyy)"},
        {FrmSendStr::HartDate, 10, "01/01/2156", "Date is not valid (mm/dd/yyyy)"},
        {FrmSendStr::HartDate, 10, "01/01/1900", ""},
        {FrmSendStr::HartDate, 10, "12/31/2155", ""},
        {FrmSendStr::Time, 8, "1:2:3", "Valid time format is hh:mm:ss"},
        {FrmSendStr::Time, 8, "25:00:00", "Time is not valid (hh:mm:ss)"},
        {FrmSendStr::Time, 8, "23:59:59", ""},
        {FrmSendStr::DeviceClock, 19, "03/15/2021 14:05", "Valid date & time format is mm/dd/yyyy hh:mm:ss"},
        {FrmSendStr::DeviceClock, 19, "2021/03/15 14:05:09",
         "Date & time is not valid (mm/dd/yyyy hh:mm:ss)"},
        {FrmSendStr::DeviceClock, 19, "03-15-2021 14:05:09",
         "Date & time is not valid (mm/dd/yyyy hh:mm:ss)"},
        {FrmSendStr::DeviceClock, 19, "03/15/2021T14:05:09",
         "Date & time is not valid (mm/dd/yyyy hh:mm:ss)"},
        {FrmSendStr::DeviceClock, 19, "15/03/2021 14:05:09",
         "Date & time is not valid (mm/dd/yyyy hh:mm:ss)"},
        {FrmSendStr::DeviceClock, 19, "03/15/2021 24:05:09",
         "Date & time is not valid (mm/dd/yyyy hh:mm:ss)"},
        {FrmSendStr::DeviceClock, 19, "", "Parameter is not defined"},
        // A real date the device clock cannot hold.
        {FrmSendStr::DeviceClock, 19, "12/31/2100 00:00:00",
         "The device clock runs from 01/01/2000 to 12/31/2099"},
        {FrmSendStr::DeviceClock, 19, "12/31/1999 23:59:59",
         "The device clock runs from 01/01/2000 to 12/31/2099"},
        {FrmSendStr::ParameterText, 4, "barre", "Max String Lenght is: 4"},
        {FrmSendStr::ParameterText, 4, "", ""},
        {FrmSendStr::ParameterText, 4, "€é", ""},
        // One byte a character in the device: a character Windows-1252 lacks is refused, not shifted.
        {FrmSendStr::ParameterText, 4, "1 Ω", "Character not allowed: Ω"},
        {FrmSendStr::ParameterText, 6, "ab😀", "Character not allowed: 😀"},
        {FrmSendStr::ParameterText, 3, "ab", "Text length not valid: 3"},
    };
    // Every case uses the same instance; Refusal sets again each field it relies on.
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.type, c.maxLength, c.text), c.refusal) << c.type << " " << c.text;
}

TEST_F(TextEditor, ParameterTextIsFilledUpWithBlanksBeforeItIsChecked) {
    // After the check, the box holds the text filled up with blanks to the maximum length: "PUMP
    // A" is 6 characters, plus 10 blanks makes 16.
    Refusal(FrmSendStr::ParameterText, 16, "PUMP A");
    EXPECT_EQ(FrmSendStr::instance().TStrGen->text().toStdString(), "PUMP A          ");
}

TEST_F(TextEditor, RefusalKeepsTheDialogOpenAndEscCancels) {
    FrmSendStr& d = FrmSendStr::instance();
    d.StrType = FrmSendStr::HartText;
    d.StrMaxLen = 8;
    d.TStrGen->setText("much too long");
    // The dialog is opened with exec so the keys go through its real handling. Releasing Return on
    // an over-long text shows the refusal and keeps the dialog open, and releasing Escape closes
    // it.
    AnswerModal([&] { d.exec(); },
                [&](QWidget*) {
                    EXPECT_EQ(d.windowTitle().toStdString(), "Parameter Send");
                    EXPECT_EQ(d.TStrGen->selectedText().toStdString(), "much too long");
                    QTest::keyRelease(d.TStrGen, Qt::Key_Return);
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_EQ(d.LbErr->text().toStdString(), "Max String Lenght is: 8");
                    QTest::keyRelease(d.TStrGen, Qt::Key_Escape);
                    EXPECT_FALSE(d.isVisible());
                });
}

} // namespace
