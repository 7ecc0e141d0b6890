// The digital-output window on kv7sim: opened from the main window's button,
// showing the three event masks as rows of boxes and sending them back;
// what reached the device is read in the request log.
#include "EditingTestSupport.h"

#include "FormState.h"
#include "FrmDigOutCfg.h"
#include "Settled.h"
#include "TextFit.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

class DigOutsOnSim : public EditingPanel {
protected:
    explicit DigOutsOnSim(bool hart = false) : EditingPanel(hart) {}

    static FrmDigOutCfg& D() { return FrmDigOutCfg::instance(); }

    // The user presses the main window's "Dig. Out" button.
    void Open() {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        ASSERT_TRUE(W().CmdDOSetting->isEnabled());
        QTest::mouseClick(W().CmdDOSetting, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
    }
    static void Send() { QTest::mouseClick(D().CmdInvia, Qt::LeftButton); }
    static QCheckBox* Box(int output, int row) {
        ControlArray<QCheckBox>* outputs[] = {&D().CkOut1, &D().CkOut2, &D().CkOut3};
        return (*outputs[output])[row];
    }
    // The rows ticked for an output.
    static std::vector<int> Ticked(int output) {
        std::vector<int> rows;
        for (int r = 0; r < FrmDigOutCfg::NumRows; ++r)
            if (Box(output, r)->isChecked()) rows.push_back(r);
        return rows;
    }
    static bool Shown(const QWidget* control) { return control->isVisibleTo(&D()); }
};

class DigOutsOnHartSim : public DigOutsOnSim {
protected:
    DigOutsOnHartSim() : DigOutsOnSim(true) {}
};

// The masks of the dual preset, written back as they were, then the common
// parameters read again.
const Strings PresetSend = {"6 312 1025 ok", "6 313 0 ok",  "6 314 2050 ok", "6 315 0 ok", "6 316 4100 ok",
                            "6 317 0 ok",    "3 268 35 ok", "3 303 35 ok",   "3 338 17 ok"};

TEST_F(DigOutsOnSim, ShowsTheMasksAndSendsThemBackUnchanged) {
    Open();
    EXPECT_EQ(D().windowTitle(), "Digital Output Configuration");
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_EQ(Ticked(0), (std::vector<int>{0, 10}));
    EXPECT_EQ(Ticked(1), (std::vector<int>{1, 11}));
    EXPECT_EQ(Ticked(2), (std::vector<int>{2, 12}));
    EXPECT_EQ(D().LbDigOutCfg[10]->text(), " General Error  CH 1");
    Send();
    EXPECT_EQ(Sent(), PresetSend);
    EXPECT_TRUE(D().isHidden());
}

TEST_F(DigOutsOnSim, OpeningReadsTheMasksWhenOneIsNotKnown) {
    DataDef::ParDefs[315].Valid = false;
    Open();
    EXPECT_EQ(Sent(), Strings{"3 312 6 ok"});
    D().CmdAnnulla->click();
    EXPECT_TRUE(D().isHidden());
    Open();
    EXPECT_EQ(Sent(), Strings{});
}

// Every bit of rows 0 to 23 goes both ways, hidden rows included.
TEST_F(DigOutsOnSim, MaskBitsRoundTrip) {
    struct Case {
        int low;
        int high;
        std::vector<int> rows;
    } cases[] = {
        {0x4001, 0x0040, {0, 14, 22}}, // row 14 has no box on the screen
        {0x0000, 0x0080, {23}},        // " Trip 8"
        {0xFFFF, 0x00FF, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                          12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
    };
    for (const Case& c : cases) {
        Give("par", 314, c.low);
        Give("par", 315, c.high);
        for (int round = 0; round < 2; ++round) {
            Open();
            EXPECT_EQ(Ticked(1), c.rows) << c.low << " " << c.high;
            Send();
            EXPECT_EQ(Device("par", 314), c.low);
            EXPECT_EQ(Device("par", 315), c.high);
            Sent();
        }
    }
    EXPECT_FALSE(Shown(Box(0, 14)));
    EXPECT_FALSE(Shown(D().LbDigOutCfg[15]));
}

TEST_F(DigOutsOnSim, BitsAboveTheRowsAreSentAsZero) {
    Give("par", 317, 0xFF00);
    Open();
    Send();
    EXPECT_EQ(Device("par", 317), 0);
}

TEST_F(DigOutsOnSim, ATickOnTrip7OfOut2SetsBit6OfItsHighWord) {
    Open();
    ASSERT_EQ(D().LbDigOutCfg[22]->text(), " Trip 7");
    QTest::mouseClick(Box(1, 22), Qt::LeftButton, {}, QPoint(6, Box(1, 22)->height() / 2));
    Send();
    const Strings sent = Sent();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[3], "6 315 64 ok");
}

TEST_F(DigOutsOnSim, ARefusedOut1LeavesTheOthersUnwrittenAndTheWindowOpen) {
    Open();
    Box(2, 5)->setChecked(true);
    Fault("refuse 4 fn=6 addr=312");
    Send();
    const Strings sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "6 312 1025 fault refuse 4");
    for (const std::string& request : sent)
        EXPECT_TRUE(request.find(" 314 ") == std::string::npos && request.find(" 316 ") == std::string::npos)
            << request;
    EXPECT_EQ(sent.back(), "3 338 17 ok"); // the device's masks read again
    EXPECT_FALSE(D().isHidden());
    EXPECT_TRUE(Box(2, 5)->isChecked()); // the edit stays
}

// A word the device refused is not taken; one it did not answer, or
// answered damaged, is not confirmed: the device may hold it all the same.
TEST_F(DigOutsOnSim, TheMessageAfterAWriteNotDoneNamesWhatWentDownToTheWord) {
    struct Case {
        std::vector<std::pair<const char*, int>> faults;
        const char* message;
    } cases[] = {
        {{{"refuse 4", 312}},
         "The high word of OUT 1 written; the low word of OUT 1 not taken by the device; OUT 2 and OUT 3 "
         "not sent"},
        {{{"refuse 4", 314}},
         "OUT 1 and the high word of OUT 2 written; the low word of OUT 2 not taken by the device; OUT 3 "
         "not sent"},
        {{{"refuse 4", 314}, {"refuse 4", 315}},
         "OUT 1 written; OUT 2 not taken by the device; OUT 3 not sent"},
        {{{"refuse 4", 317}},
         "OUT 1, OUT 2 and the low word of OUT 3 written; the high word of OUT 3 not taken by the device"},
        {{{"silence", 312}},
         "The high word of OUT 1 written; the low word of OUT 1 not confirmed by the device; OUT 2 and OUT 3 "
         "not sent"},
        {{{"silence", 314}, {"badcheck", 315}},
         "OUT 1 written; OUT 2 not confirmed by the device; OUT 3 not sent"},
        {{{"refuse 4", 316}, {"silence", 317}},
         "OUT 1 and OUT 2 written; the low word of OUT 3 not taken by the device; the high word of OUT 3 not "
         "confirmed by the device"},
    };
    for (const Case& c : cases) {
        Open();
        Box(2, 5)->setChecked(true);
        std::vector<int> refused;
        for (const auto& [fault, address] : c.faults) {
            Fault(std::string(fault) + " fn=6 addr=" + std::to_string(address));
            refused.push_back(address);
        }
        Send();
        EXPECT_EQ(D().LbErr->text().toStdString(), c.message);
        EXPECT_FALSE(D().isHidden());
        EXPECT_TRUE(Box(2, 5)->isChecked());
        // What the message says went reached the device; the rest did not.
        const Strings sent = Sent();
        for (int address = 312; address <= 317; ++address) {
            const bool failed = std::find(refused.begin(), refused.end(), address) != refused.end();
            const bool after = (address - 312) / 2 > (refused.front() - 312) / 2;
            const auto ok = std::find_if(sent.begin(), sent.end(), [address](const std::string& r) {
                return r.rfind("6 " + std::to_string(address) + " ", 0) == 0 && r.ends_with(" ok");
            });
            EXPECT_EQ(ok != sent.end(), !failed && !after) << address;
        }
        D().CmdAnnulla->click();
    }
}

// On HART a mask is one request: both of its words go, or neither.
TEST_F(DigOutsOnHartSim, TheMessageAfterARefusedWriteNamesTheOutputs) {
    Open();
    Fault("refuse 7 count=5 fn=140 addr=314");
    Send();
    EXPECT_EQ(D().LbErr->text().toStdString(),
              "OUT 1 written; OUT 2 not taken by the device; OUT 3 not sent");
    EXPECT_FALSE(D().isHidden());
    for (const std::string& request : Sent())
        EXPECT_EQ(request.find("140 316 "), std::string::npos) << request;
}

TEST_F(DigOutsOnSim, WithoutALoginTheBoxesShowTheMasksButTakeNothing) {
    General::PwdLevel = 0;
    Open();
    for (int n = 0; n < FrmDigOutCfg::NumOutputs; ++n)
        for (int r = 0; r < FrmDigOutCfg::NumRows; ++r)
            EXPECT_FALSE(Box(n, r)->isEnabled()) << n << " " << r;
    EXPECT_FALSE(D().CmdInvia->isEnabled());
    EXPECT_EQ(Ticked(0), (std::vector<int>{0, 10}));

    // The rules run again while the window is open.
    General::PwdLevel = 1;
    DataDef::AggiornaStatoControlli();
    EXPECT_TRUE(D().CmdInvia->isEnabled());
    EXPECT_TRUE(Box(2, 23)->isEnabled());
    General::PwdLevel = 0;
    Send(); // a click that came before the rules ran
    EXPECT_EQ(D().LbErr->text(), "Not sent: log in first");
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(DigOutsOnSim, ASingleChannelDeviceHidesChannel2sRowsAndSendsTheirBitsAsLoaded) {
    DataDef::ModoMono = true;
    DataDef::ApplicaLayoutCanali();
    Open();
    for (const int r : {1, 3, 8, 9, 11, 13, 17, 19, 21}) {
        EXPECT_FALSE(Shown(D().LbDigOutCfg[r])) << r;
        EXPECT_FALSE(Shown(Box(0, r))) << r;
    }
    for (const int r : {0, 2, 4, 22, 23})
        EXPECT_TRUE(Shown(Box(2, r))) << r;
    Send();
    EXPECT_EQ(Device("par", 314), 0x0802);

    // Back to two channels: the rows come back.
    DataDef::ModoMono = false;
    DataDef::ApplicaLayoutCanali();
    EXPECT_TRUE(Shown(D().LbDigOutCfg[9]));
}

// After a switch to one channel and back the window has the size of a fresh
// opening on that device: no empty rows where channel 2's were.
TEST_F(DigOutsOnSim, AfterASwitchOfTheChannelCountItTakesTheSizeOfAFreshOpening) {
    const auto size = [] { return std::pair{D().width(), D().height()}; };
    const auto opened = [&] {
        Open();
        const auto shown = size();
        D().CmdAnnulla->click();
        return shown;
    };
    const auto dual = opened();
    DataDef::ModoMono = true;
    DataDef::ApplicaLayoutCanali();
    const auto switched = opened();
    delete &D();
    EXPECT_EQ(switched, opened());
    EXPECT_LT(switched.second, dual.second);
    DataDef::ModoMono = false;
    DataDef::ApplicaLayoutCanali();
    EXPECT_EQ(opened(), dual);
}

TEST_F(DigOutsOnSim, InTheFileModeTheMasksGoIntoTheImageOnly) {
    DataDef::ParDaFile = true;
    Open();
    Box(0, 23)->setChecked(true);
    Send();
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_EQ(DataDef::ParDefs[313].Value, 0x0080);
    EXPECT_EQ(Device("par", 313), 0);
    EXPECT_TRUE(D().isHidden());
    EXPECT_TRUE(DataDef::ParDaFile);
}

TEST_F(DigOutsOnSim, ShowsItsRowsWhole) {
    Give("par", 313, 0x00C0);
    Open();
    ASSERT_TRUE(Settle::Window(&D()));
    EXPECT_LE(D().height(), 768 - 40);
    for (int r = 0; r < FrmDigOutCfg::NumRows; ++r)
        EXPECT_EQ(TextFit::CutTexts(D().LbDigOutCfg[r]), std::vector<std::string>{}) << r;
    const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(D().grab().save(QDir(folder).filePath("digital-outputs.png")));
    }
}

} // namespace
