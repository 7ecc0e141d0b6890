// Texts a user must read whole: window titles, the HART identity, the trip
// table's headers and the SD mark. Each case also keeps a picture of what it
// looked at when VALVEPANEL_SCREENSHOT_DIR names a folder.
#include "ParFileTestSupport.h"

#include "FormState.h"
#include "FrmSelezione.h"
#include "FrmSendPar.h"
#include "Settled.h"
#include "TextFit.h"
#include "WindowHelpers.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

// Nothing is saved unless the variable names a folder. Once it does, a picture that cannot be
// saved fails the test.
void Picture(QWidget* widget, const char* name) {
    const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(QLatin1String(name))));
}

using CutTexts = FilesWindowTest;

TEST_F(CutTexts, TheParameterEditorIsWideEnoughForItsTitle) {
    QLineEdit box;
    box.setText("12.3");
    // The editor opens modal, so it is checked inside the answer while open. Cancel then closes
    // it.
    AnswerModal([&] { General::OpenParamEditor(&box, 3, false); },
                [&](QWidget*) {
                    FrmSendPar& editor = FrmSendPar::instance();
                    ASSERT_TRUE(Settle::Window(&editor));
                    EXPECT_EQ(editor.windowTitle(), "Parameter Send");
                    // An empty list means no part of the title is cut.
                    EXPECT_EQ(TextFit::TitleCut(&editor), std::vector<std::string>{});
                    Picture(&editor, "parameter-send.png");
                    editor.CmdAnnulla->click();
                });
}

TEST_F(CutTexts, TheLinkChoiceIsWideEnoughForItsTitle) {
    FrmSelezione& choice = FrmSelezione::instance();
    // A fixed port list keeps the dialog's contents apart from the machine's ports.
    choice.PortLister = [] { return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"}; };
    AnswerModal([&] { choice.exec(); },
                [&](QWidget*) {
                    ASSERT_TRUE(Settle::Window(&choice));
                    EXPECT_EQ(choice.windowTitle(), "Select Communication");
                    EXPECT_EQ(TextFit::TitleCut(&choice), std::vector<std::string>{});
                    Picture(&choice, "select-communication.png");
                    choice.reject();
                });
}

// The HART identity texts have up to 32 (message), 16 (descriptor) and 8
// (tag, date) characters.
TEST_F(CutTexts, TheHartIdentityBoxesShowTheirWholeTexts) {
    W().InitControls();
    W().show();
    // The last tab holds the HART boxes the picture takes.
    W().SSTabMain->setCurrentIndex(W().SSTabMain->count() - 1);
    W().txtHARTMessage->setText("KV7 DUAL CHANNEL VALVE CONTROL");
    W().txtHARTDesc->setText("INLET VALVE NO 1");
    W().txtHARTTag->setText("KV7-0012");
    W().txtHARTDate->setText("03/05/24");
    ASSERT_TRUE(Settle::Window(&W()));
    // The message is measured with a longer text than the box was given. The check is on the text
    // named here, not on what the box holds.
    const std::pair<QLineEdit*, QString> shown[] = {{W().txtHARTMessage, "KV7 DUAL CHANNEL VALVE CONTROL XY"},
                                                    {W().txtHARTDesc, "INLET VALVE NO 1"},
                                                    {W().txtHARTTag, "KV7-0012"},
                                                    {W().txtHARTDate, "03/05/24"}};
    for (const auto& [box, text] : shown)
        EXPECT_EQ(TextFit::CutTexts(box, {text}), std::vector<std::string>{});
    Picture(W().SSTabMain->currentWidget(), "hart-tab.png");
}

// On a single-channel device "C1/C2" is hidden (the layout's rule), but the
// position columns keep a header.
TEST_F(CutTexts, TheSingleChannelTripTableHeadsItsPositionColumns) {
    W().InitControls();
    W().show();
    // The single-channel layout is applied, then the dual one is restored below, so the window is
    // left dual.
    DataDef::ModoMono = true;
    DataDef::ApplicaLayoutCanali();
    ASSERT_TRUE(Settle::Window(&W()));
    EXPECT_FALSE(W().LbC1C2->isVisible());
    ASSERT_NE(W().LbTripPos, nullptr);
    EXPECT_TRUE(W().LbTripPos->isVisible());
    const QRect header = W().LbTripPos->geometry();
    const QRect first = W().TBoxPar[287]->geometry();
    const QRect second = W().TBoxPar[288]->geometry();
    // The header must overlap the span from box 287 to box 288.
    EXPECT_LT(header.left(), second.right());
    EXPECT_GT(header.right(), first.left());
    EXPECT_EQ(TextFit::LinesCut(W().LbTripPos), std::vector<std::string>{});
    Picture(W().LbTripPos->parentWidget(), "trips-single.png");

    DataDef::ModoMono = false;
    DataDef::ApplicaLayoutCanali();
    ASSERT_TRUE(Settle::Window(&W()));
    EXPECT_TRUE(W().LbC1C2->isVisible());
    EXPECT_FALSE(W().LbTripPos->isVisible());
    Picture(W().LbTripPos->parentWidget(), "trips-dual.png");
}

TEST_F(CutTexts, TheSdMarkStandsApartFromItsLabel) {
    W().InitControls();
    W().show();
    W().ImageSdOK->setVisible(true);
    ASSERT_TRUE(Settle::Window(&W()));
    const QLabel* label = nullptr;
    // Of the labels reading "SD", the last one found is kept.
    for (const QLabel* l : W().ImageSdOK->parentWidget()->findChildren<QLabel*>())
        if (l->text() == "SD") label = l;
    ASSERT_NE(label, nullptr);
    // The text's own right end is used, since a label can be wider than its text.
    const int textRight = label->geometry().left() + TextFit::TextWidth(label, label->text());
    // The mark must stand at least 6 pixels right of the text.
    EXPECT_GE(W().ImageSdOK->geometry().left() - textRight, 6);
    Picture(W().ImageSdOK->parentWidget(), "device.png");
}

} // namespace
