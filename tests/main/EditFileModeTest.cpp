// Editing while the panel shows a parameter file: every edit lands in the
// file's image and nothing reaches the device, which stays as it was.
#include "EditingTestSupport.h"

#include "FrmAlertCal.h"
#include "ParFileMode.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Fixture whose panel starts in file mode, with every parameter word counted as held by the file,
// so each edit merges into the image without a read first.
class EditFileMode : public EditingPanel {
protected:
    void SetUp() override {
        EditingPanel::SetUp();
        // A parameter file in place of the device's parameters (here: the
        // values just read, now held as the file's).
        DataDef::ImpostaModoFile();
        // Marking words 0 through LastParAddr valid lets field edits merge into the image;
        // FieldOfAWordTheFileDoesNotHoldIsRefused clears one flag again to see the refusal.
        for (int a = 0; a <= DataDef::LastParAddr; ++a)
            DataDef::ParDefs[a].Valid = true;
        // Refreshes every box and list from the image, so the dialogs below start from the file's
        // values.
        DataDef::Pars2Form(0, DataDef::LastParAddr);
    }
    void TearDown() override {
        // Download starts the communication timer (DownloadLeavesTheModeAndReadsTheDevice checks
        // that it is active), so it is stopped before EditingPanel's teardown runs.
        W().TimerComDSP->stop();
        EditingPanel::TearDown();
    }
    // The raw word kept in the image, not the device's word, which Device() gives.
    int Image(int address) const { return DataDef::ParDefs[address].Value; }
    // Opens the string dialog through open, types text and clicks Send in it.
    void SendText(const std::function<void()>& open, const std::string& text) {
        AnswerModal(open, [&](QWidget*) {
            FrmSendStr::instance().TStrGen->setText(QString::fromStdString(text));
            FrmSendStr::instance().CmdInvia->click();
        });
    }
};

TEST_F(EditFileMode, ParameterEditsStayInTheFilesImage) {
    // Kept to show that the device's Kp word is not touched by the edit.
    const int deviceKp = Device("par", 3);
    AnswerModal([&] { emit W().TBoxPar[3]->doubleClicked(); },
                [](QWidget*) {
                    FrmSendPar::instance().TParGen->setText("0.55");
                    FrmSendPar::instance().CmdInvia->click();
                });
    AnswerModal([&] { emit W().TBoxPar[352]->doubleClicked(); },
                [](QWidget*) {
                    FrmSendPar::instance().TParGen->setText("70000");
                    FrmSendPar::instance().CmdInvia->click();
                });
    // 0.55 at a scale of 0.1 becomes 5 (0.55 / 0.1f is 5.4999999), and the box shows 0.5 from it;
    // 70000 is 1 * 65536 + 4464, so the low word takes 4464 and the high word 1.
    EXPECT_EQ(Image(3), 5);
    EXPECT_EQ(W().TBoxPar[3]->text().toStdString(), "0.5");
    EXPECT_EQ(Image(352), 4464);
    EXPECT_EQ(Image(353), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Device("par", 3), deviceKp);
}

TEST_F(EditFileMode, OptionListsTripsAndDescriptionsStayInTheFilesImage) {
    // Set in the image directly; item 1 turns 0x0441 into 0x0445, only bit 2 changing and the rest
    // of the word kept.
    DataDef::ParDefs[38].Value = 0x0441;
    Choose(W().Cmb0Position[38], 1);
    EXPECT_EQ(Image(38), 0x0445);

    DataDef::ParDefs[286].Value = 0x1013;
    AnswerModal([&] { emit W().TTripErrMode[286]->doubleClicked(); },
                [](QWidget*) {
                    FrmOpzErrMode2& d = FrmOpzErrMode2::instance();
                    d.OpzErrMode[2]->click();
                    d.TPosition[0]->setText("10");
                    d.TPosition[1]->setText("20");
                    d.CmdOK->click();
                });
    // The third mode option takes the low bits from 3 to 2, and the typed positions are kept in
    // hundredths of a percent: 10 becomes 1000 and 20 becomes 2000.
    EXPECT_EQ(Image(286), 0x1012);
    EXPECT_EQ(Image(287), 1000);
    EXPECT_EQ(Image(288), 2000);

    SendText([&] { emit W().CmdDescChan[1]->clicked(); }, "PUMP B");
    // Two characters per word, the first in the high byte: 0x5055 holds P and U, and word 204
    // holds a blank and B as 0x2042.
    EXPECT_EQ(Image(202), 0x5055);
    EXPECT_EQ(Image(204), 0x2042);

    QComboBox* source = W().CmbOpzAnalogOut[306];
    // Word 309 keeps its code after the source is chosen in file mode.
    const int code = Image(309);
    Choose(source, source->findText("Temp"));
    EXPECT_EQ(Image(306), 7);
    EXPECT_EQ(Image(309), code);
    EXPECT_TRUE(Sent().empty());
}

// A command is an act of the device: it neither goes out nor is kept in the
// file's words, which a save would write with it.
TEST_F(EditFileMode, CommandsReachNeitherTheDeviceNorTheFile) {
    // Both channels' command words, the set-point and word 309 are kept to show that none of the
    // commands below changes them.
    const int ch1 = Image(65), ch2 = Image(199), setPoint = Image(66), general = Image(309);
    emit W().CmdAck[0]->clicked();
    emit W().CmdCalib4mA[1]->clicked();
    W().TPos[0]->setText("37.5");
    emit W().CmdPos[0]->clicked();
    SendText([&] { emit W().txtDate->doubleClicked(); }, "03/15/2021 14:05:09");
    emit W().CmdCalibration[0]->clicked();
    // The calibration question does not open in file mode.
    EXPECT_FALSE(FrmAlertCal::instance().isVisible());
    // Nor does a calibration started without the button.
    W().StartCalibration(1);
    EXPECT_EQ(Image(65), ch1);
    EXPECT_EQ(Image(199), ch2);
    EXPECT_EQ(Image(66), setPoint);
    EXPECT_EQ(Image(309), general);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EditFileMode, FieldOfAWordTheFileDoesNotHoldIsRefused) {
    DataDef::ParDefs[1].Valid = false;
    Choose(W().CmbOpzLim[1], 1);
    // prompter records the message boxes raised; exactly one tells why the edit is refused.
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "LowLimit: value not read, nothing written");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EditFileMode, DownloadLeavesTheModeAndReadsTheDevice) {
    // Puts up the warning that Download clears when it leaves file mode.
    W().SetWarningMessage(true, "Press  DownLoad to go  On Line ");
    W().MnuDownload->trigger();
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_TRUE(W().LbWarning->isHidden());
    EXPECT_TRUE(W().TimerComDSP->isActive());
    EXPECT_TRUE(DataDef::DownloadInCorso);
}

// Download reads the device over the file's image: edits that are in no file
// yet are asked for first, and No keeps the mode and the edits.
class DownloadAfterEdits : public EditFileMode {
protected:
    // Edits Kp (word 3) through the parameter editor, which in file mode changes only the image.
    void EditKp(const char* typed) {
        AnswerModal([&] { emit W().TBoxPar[3]->doubleClicked(); },
                    [typed](QWidget*) {
                        FrmSendPar::instance().TParGen->setText(typed);
                        FrmSendPar::instance().CmdInvia->click();
                    });
    }
    // Clicks Download and answers its question with button; false when no question came.
    bool DownloadAnswering(QMessageBox::StandardButton button) {
        bool asked = false;
        AnswerModal([&] { W().CmdDownload->click(); },
                    [&](QWidget* modal) {
                        // ASSERT_NE returns only from this lambda, so asked stays false and the
                        // caller's check of the result fails.
                        auto* box = qobject_cast<QMessageBox*>(modal);
                        ASSERT_NE(box, nullptr);
                        asked = true;
                        question = box->text().toStdString();
                        title = box->windowTitle().toStdString();
                        // With No as the default, Enter alone keeps the file mode and the edits.
                        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
                        box->button(button)->click();
                    });
        return asked;
    }
    // Text and title of the last question asked, for the tests to check.
    std::string question, title;
};

TEST_F(DownloadAfterEdits, NoKeepsTheModeAndTheEdit) {
    EditKp("0.55");
    ASSERT_EQ(Image(3), 5);
    ASSERT_TRUE(DownloadAnswering(QMessageBox::No));
    EXPECT_EQ(title, "Download");
    EXPECT_EQ(question, "The parameters shown were edited and not saved to a file.\n"
                        "Download reads the device's parameters over them, and the edits are lost.\n"
                        "Download anyway?");
    // No leaves everything as it was before the click: file mode, the edited word 5 and its box,
    // Download enabled and no read started.
    EXPECT_TRUE(DataDef::ParDaFile);
    EXPECT_EQ(Image(3), 5);
    EXPECT_TRUE(DataDef::ParDefs[3].Valid);
    EXPECT_EQ(W().TBoxPar[3]->text(), "0.5");
    EXPECT_FALSE(DataDef::DownloadInCorso);
    EXPECT_TRUE(W().CmdDownload->isEnabled());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DownloadAfterEdits, YesGoesOnLine) {
    EditKp("0.55");
    ASSERT_TRUE(DownloadAnswering(QMessageBox::Yes));
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_TRUE(DataDef::DownloadInCorso);
}

TEST_F(DownloadAfterEdits, EditsSavedToAFileAreNotAskedFor) {
    EditKp("0.55");
    QTemporaryDir dir;
    // Saving to a file counts the edits as kept, so the next Download asks nothing and goes on
    // line.
    ASSERT_TRUE(W().SalvaParametriKV7(dir.filePath("saved.kv7")));
    EXPECT_FALSE(DownloadAnswering(QMessageBox::No));
    EXPECT_FALSE(DataDef::ParDaFile);
}

TEST_F(DownloadAfterEdits, AnEditThatChangesNothingIsNotAskedFor) {
    const int kp = Image(3);
    // For a word of 5 std::to_string gives 0.500000, which the editor turns back into 5: the image
    // is unchanged, so no question comes.
    EditKp(std::to_string(kp / 10.0).c_str());
    ASSERT_EQ(Image(3), kp);
    EXPECT_FALSE(DownloadAnswering(QMessageBox::No));
    EXPECT_FALSE(DataDef::ParDaFile);
}

} // namespace
