// Editing from the main window on the HART link: the write's answer shows the
// value, so nothing is read back; the HART identity boxes.
#include "EditingTestSupport.h"

#include "LinkGuard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

class EditOnHart : public EditingPanel {
protected:
    EditOnHart() : EditingPanel(true) {}
    void EditParameter(int address, const std::string& typed) {
        AnswerModal([&] { emit W().TBoxPar[address]->doubleClicked(); },
                    [&](QWidget*) {
                        FrmSendPar::instance().TParGen->setText(QString::fromStdString(typed));
                        FrmSendPar::instance().CmdInvia->click();
                    });
    }
    std::string Hart(const std::string& key) { return sim.control("get hart " + key).substr(3); }
};

TEST_F(EditOnHart, ParameterAndOptionWritesAreShownFromTheirAnswers) {
    EditParameter(3, "12.3");
    EXPECT_EQ(Sent(), Strings{"130 3 123 ok"});
    EXPECT_EQ(W().TBoxPar[3]->text().toStdString(), "12.3");

    Give("par", 38, 0x0441);
    Choose(W().Cmb0Position[38], 1);
    EXPECT_EQ(Sent(), Strings{"130 38 1093 ok"});
}

// The communication timer runs while the dialog is open: a Send clicked while
// a tick's exchange lets window events run waits for its end, and is written then.
TEST_F(EditOnHart, SendClickedDuringATickIsWrittenAfterItsExchange) {
    bool inside = false;
    AnswerModal([&] { emit W().TBoxPar[3]->doubleClicked(); },
                [&](QWidget*) {
                    FrmSendPar::instance().TParGen->setText("12.3");
                    QTimer::singleShot(0, [&] {
                        inside = LinkGuard::busy();
                        FrmSendPar::instance().CmdInvia->click();
                    });
                    W().TimerComDSP_Timer();
                });
    EXPECT_TRUE(inside);
    const Strings sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "130 3 123 ok") << "written after the tick's reads";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "130 3 123 ok"), 1);
    EXPECT_EQ(sent.front(), "153 0 10 ok");
    EXPECT_EQ(W().TBoxPar[3]->text().toStdString(), "12.3");
    EXPECT_FALSE(FrmSendPar::instance().isVisible());
}

TEST_F(EditOnHart, DeviceIdentifierGoesAsOneCommand140) {
    EditParameter(352, "70000");
    EXPECT_EQ(Sent(), Strings{"140 352 70000 ok"});
    EXPECT_EQ(Device("par", 352), 4464);
    EXPECT_EQ(Device("par", 353), 1);
}

TEST_F(EditOnHart, OptionThatFailedShowsTheDevicesValueAgain) {
    Give("par", 38, 0x0441);
    Fault("refuse 7");
    Choose(W().Cmb0Position[38], 1);
    EXPECT_EQ(Sent(), Strings{"130 38 1093 fault refuse 7"});
    EXPECT_EQ(W().Cmb0Position[38]->currentIndex(), 0);
}

TEST_F(EditOnHart, EditorCanCarryItsTextInAHartCommand) {
    AnswerModal([&] { emit W().TBoxPar[3]->doubleClicked(); },
                [](QWidget*) {
                    FrmSendPar& editor = FrmSendPar::instance();
                    editor.SendHartCmd = 17;
                    editor.SendHartId = 0;
                    editor.TParGen->setText("42");
                    editor.CmdInvia->click();
                });
    const Strings sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 3), "17 ");
    EXPECT_TRUE(Hart("message").ends_with(" 42\"")) << Hart("message");
}

// Without a long address the panel reaches the device through its polling
// address: a new one is only kept, or the panel would lose the device.
TEST_F(EditOnHart, PollingAddressWithoutLongAddressIsOnlyKept) {
    HartViews::Get().SetLongAddress("");
    EditParameter(354, "5");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(DataDef::ParDefs[354].Value, 5);
    EXPECT_TRUE(DataDef::ParDefs[354].Valid);
    EXPECT_EQ(W().TBoxPar[354]->text().toStdString(), "5");
}

TEST_F(EditOnHart, MessageBoxWithTextOpensTheEditorAtOnceAndItSendsCommand17) {
    W().txtHARTMessage->setText("OLD MESSAGE");
    emit W().txtHARTMessage->doubleClicked();
    EXPECT_TRUE(Sent().empty());
    FrmSendStr& d = FrmSendStr::instance();
    ASSERT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.LbNomePar->text().toStdString(), "Message");
    EXPECT_EQ(d.TStrGen->text().toStdString(), "OLD MESSAGE");
    EXPECT_EQ(d.StrHartCmd, 17);
    d.TStrGen->setText("NEW MESSAGE");
    d.CmdInvia->click();
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(Sent().size(), 1u);
    // The engine puts the blanks that fill the field in front.
    EXPECT_TRUE(Hart("message").ends_with(" NEW MESSAGE\"")) << Hart("message");
}

TEST_F(EditOnHart, EmptyTagIsReadFirstThenSentWithCommand18) {
    W().txtHARTTag->setText("");
    emit W().txtHARTTag->doubleClicked();
    const Strings read = Sent();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].substr(0, 3), "13 ");
    FrmSendStr& d = FrmSendStr::instance();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.LbNomePar->text().toStdString(), "Tag");
    EXPECT_EQ(d.TStrGen->text(), W().txtHARTTag->text());
    EXPECT_FALSE(d.TStrGen->text().isEmpty());

    // A second box takes over the open dialog.
    d.TStrGen->deselect();
    emit W().txtHARTDesc->doubleClicked();
    EXPECT_EQ(d.LbNomePar->text().toStdString(), "Descriptor");
    EXPECT_EQ(d.TStrGen->selectedText(), d.TStrGen->text());
    emit W().txtHARTTag->doubleClicked();
    d.TStrGen->setText("NEWTAG");
    d.CmdInvia->click();
    const Strings sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 3), "18 ");
    EXPECT_EQ(Hart("tag"), "\"  NEWTAG\"");
    EXPECT_EQ(W().txtHARTTag->text().toStdString(), "  NEWTAG");
}

// The tag, the descriptor and the date go to the device together: while
// they could not be read, no editor opens that would send blanks over them.
TEST_F(EditOnHart, IdentityThatCouldNotBeReadOpensNoEditor) {
    W().txtHARTTag->setText("");
    Fault("refuse 7 count=5 fn=13");
    emit W().txtHARTDate->doubleClicked();
    EXPECT_FALSE(FrmSendStr::instance().isVisible());
    const Strings sent = Sent();
    ASSERT_FALSE(sent.empty());
    for (const std::string& request : sent)
        EXPECT_EQ(request.substr(0, 3), "13 ") << "only the reads went out";
    ASSERT_FALSE(prompter.boxes.empty());
    EXPECT_EQ(prompter.boxes.back().text, "Tag, Descriptor and Date: value not read, nothing written");
}

TEST_F(EditOnHart, WhileTheHartTextIsOpenTheClockEditorWaits) {
    W().txtHARTMessage->setText("M");
    emit W().txtHARTMessage->doubleClicked();
    emit W().txtDate->doubleClicked();
    FrmSendStr& d = FrmSendStr::instance();
    EXPECT_EQ(d.LbNomePar->text().toStdString(), "Message");
    EXPECT_FALSE(d.isModal());
    d.CmdAnnulla->click();
    EXPECT_TRUE(Sent().empty());
}

// Off line the write only keeps the value in the file's image, without an
// answer to show it: the box shows it from the image.
TEST_F(EditOnHart, ParameterEditOffLineIsShownFromTheImage) {
    DataDef::ParDaFile = true;
    EditParameter(3, "0.55");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(DataDef::ParDefs[3].Value, 5);
    EXPECT_EQ(W().TBoxPar[3]->text().toStdString(), "0.5");
}

TEST_F(EditOnHart, IdentityBoxesDoNothingOffLine) {
    DataDef::ParDaFile = true;
    W().txtHARTTag->setText("");
    emit W().txtHARTTag->doubleClicked();
    EXPECT_FALSE(FrmSendStr::instance().isVisible());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EditOnHart, ChannelDescriptionWordsAreWrittenAndNotReadBack) {
    AnswerModal([&] { emit W().CmdDescChan[0]->clicked(); },
                [](QWidget*) {
                    FrmSendStr::instance().TStrGen->setText("PUMP A");
                    FrmSendStr::instance().CmdInvia->click();
                });
    const Strings sent = Sent();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[0], "130 68 20565 ok");
    EXPECT_EQ(sent[7], "130 75 8224 ok");
    EXPECT_EQ(W().LbChanDesc[0]->text().toStdString(), "PUMP A");
}

} // namespace
