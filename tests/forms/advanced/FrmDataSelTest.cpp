// The data-group window on kv7sim: the mask of its boxes, the reset of the
// chosen groups to their defaults and the upload of the parameter image,
// opened from the advanced window's buttons; what reached the device is read
// in the request log.
#include "EditingTestSupport.h"

#include "FormState.h"
#include "FrmAdvanced.h"
#include "FrmDataSel.h"
#include "ParFileMode.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Fixture for the data-group window opened from the advanced window on the simulated device.
class DataGroupsOnSim : public EditingPanel {
protected:
    void SetUp() override {
        EditingPanel::SetUp();
        DataDef::AggiornaStatoControlli();
        // Cleared so that each test can see whether the reset or upload requested a parameter
        // reload.
        DataDef::ReloadParRequest = false;
    }

    static FrmDataSel& D() { return FrmDataSel::instance(); }
    // Unticks every box in the window, including "all", so a case starts from an empty mask.
    static void Untick() {
        for (QCheckBox* box : D().findChildren<QCheckBox*>())
            box->setChecked(false);
    }

    // The user presses the advanced window's button, ticks the boxes and sends.
    static void Send(QPushButton* FrmAdvanced::*button, const std::function<void()>& tick) {
        FrmAdvanced& advanced = FrmAdvanced::instance();
        AnswerModal([&] { (advanced.*button)->click(); },
                    [&](QWidget* modal) {
                        if (modal != &D()) {
                            modal->close();
                            return;
                        }
                        tick();
                        D().CmdInvia->click();
                    });
    }
    static void Reset(const std::function<void()>& tick) { Send(&FrmAdvanced::CmdResetDefault, tick); }
    static void Upload(const std::function<void()>& tick) { Send(&FrmAdvanced::CmdUpload, tick); }

    // The whole upload as the device gets it when it takes every write.
    static Strings UploadLog(uint16_t mask) {
        Strings log{"6 309 63 ok"};
        for (int p = 0; p < 354; ++p)
            log.push_back("6 " + std::to_string(2000 + p) + " " +
                          std::to_string(DataDef::ParDefs[std::size_t(p)].Value & 0xFFFF) + " ok");
        log.push_back("6 310 " + std::to_string(mask) + " ok");
        log.push_back("3 310 1 ok");
        log.push_back("6 309 64 ok");
        return log;
    }
    static size_t Count(const Strings& log, const std::string& line) {
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }

    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& box : prompter.boxes)
            texts.push_back(box.text);
        prompter.boxes.clear();
        return texts;
    }
};

TEST_F(DataGroupsOnSim, BoxesMakeTheMask) {
    const struct {
        std::function<QCheckBox*()> box;
        uint16_t mask;
    } cases[] = {
        {[] { return D().CkTravelCData[0]; }, 0x001}, {[] { return D().CkTravelCData[1]; }, 0x002},
        {[] { return D().CkTuningData[0]; }, 0x004},  {[] { return D().CkTuningData[1]; }, 0x008},
        {[] { return D().CkCfgData[0]; }, 0x010},     {[] { return D().CkCfgData[1]; }, 0x020},
        {[] { return D().CkCalibData[0]; }, 0x040},   {[] { return D().CkCalibData[1]; }, 0x080},
        {[] { return D().CkInOut; }, 0x100},
    };
    for (const auto& c : cases) {
        Untick();
        c.box()->setChecked(true);
        // Each box sets one bit: channel 1 boxes take the even bits, channel 2 boxes the odd bits,
        // and the input/output box 0x100.
        EXPECT_EQ(D().GroupMask(), c.mask) << c.box()->objectName().toStdString();
    }
    Untick();
    // "All" ticks the nine bit boxes, giving 0x1FF; a second click clears them again.
    D().CkAllData->click();
    EXPECT_EQ(D().GroupMask(), 0x1FF);
    // "General Data" has no bit the device is known to take.
    EXPECT_FALSE(D().CkGenData->isEnabled());
    D().CkAllData->click();
    EXPECT_EQ(D().GroupMask(), 0);
}

TEST_F(DataGroupsOnSim, SingleChannelDeviceHidesAndUnticksChannelTwo) {
    D().CkAllData->click();
    DataDef::ModoMono = true;
    DataDef::AggiornaStatoControlli();
    EXPECT_TRUE(D().CkTuningData[1]->isHidden());
    // In single-channel mode the channel-2 boxes are hidden and unticked, so "all" gives 0x155,
    // the even bits plus 0x100, even after it is clicked off and on again.
    EXPECT_EQ(D().GroupMask(), 0x155);
    D().CkAllData->click();
    D().CkAllData->click();
    EXPECT_EQ(D().GroupMask(), 0x155);
}

TEST_F(DataGroupsOnSim, ResetWritesTheCodeOnlyWhenTheDeviceHoldsTheMask) {
    Reset([] {
        Untick();
        D().CkInOut->setChecked(true);
    });
    // The mask is written and read back, and code 62 follows only when the read-back matches it.
    EXPECT_EQ(Sent(), (Strings{"6 310 256 ok", "3 310 1 ok", "6 309 62 ok"}));
    EXPECT_TRUE(DataDef::ReloadParRequest);
    EXPECT_TRUE(D().isHidden());

    DataDef::ReloadParRequest = false;
    // The simulator stores 257 in place of 256, so the read-back differs and code 62 is not sent;
    // the reload is still requested and no message is raised.
    Fault("store 257 fn=6 addr=310");
    Reset([] {});
    EXPECT_EQ(Sent(), (Strings{"6 310 256 fault store 257", "3 310 1 ok"}));
    EXPECT_TRUE(DataDef::ReloadParRequest);
    EXPECT_EQ(Messages(), Strings{});
}

TEST_F(DataGroupsOnSim, UploadSendsTheImageThenTheMaskThenItsEnd) {
    // A value above 32767 goes in the image as its low 16 bits: 40000 & 0xFFFF is still 40000.
    DataDef::ParDefs[305].Value = 40000;
    const Strings expected = UploadLog(0x108);
    Upload([] {
        Untick();
        D().CkInOut->setChecked(true);
        D().CkTuningData[1]->setChecked(true);
    });
    const Strings sent = Sent();
    EXPECT_EQ(sent, expected);
    // 40000 went as its 16-bit twin, which the device keeps as 40000.
    EXPECT_EQ(Count(sent, "6 2305 40000 ok"), 1u);
    EXPECT_EQ(Device("par", 305), 40000);
    EXPECT_TRUE(DataDef::ReloadParRequest);
    EXPECT_FALSE(DataDef::SendingFileData);
    EXPECT_EQ(Messages(), Strings{});
    // The progress label ends at 99%, not 100%.
    EXPECT_EQ(D().Label1->text(), "99%");
}

// Hundreds of writes: the main window's link controls wait for the upload's
// end, and say so.
TEST_F(DataGroupsOnSim, UploadTakesTheLinkControlsUntilItEnds) {
    std::optional<std::pair<bool, QString>> during;
    Upload([&] {
        Untick();
        D().CkInOut->setChecked(true);
        // The zero-delay timer fires only if the upload lets events run, and it records the main
        // window's control as the upload saw it.
        QTimer::singleShot(0, [&] { during = {W().CmdDOSetting->isEnabled(), W().CmdDOSetting->toolTip()}; });
    });
    ASSERT_TRUE(during) << "the upload let no window event run";
    EXPECT_EQ(*during, std::pair(false, QStringLiteral("Upload running: available again when it ends")));
    // Once the upload ends, the control is enabled again.
    EXPECT_TRUE(W().CmdDOSetting->isEnabled());
    EXPECT_EQ(Messages(), Strings{});
}

TEST_F(DataGroupsOnSim, UploadTriesEachCodeElevenTimesAndTheDataAHundredAndOne) {
    const struct {
        const char* fault;
        const char* refused;
        size_t refusals;
        bool uploaded;
    } cases[] = {
        {"refuse 4 count=10 fn=6 addr=309", "6 309 63 fault refuse 4", 10, true},
        {"refuse 4 count=11 fn=6 addr=309", "6 309 63 fault refuse 4", 11, false},
        {"refuse 4 count=100 fn=6 addr=2005", "6 2005 ", 100, true},
        {"refuse 4 count=101 fn=6 addr=2005", "6 2005 ", 101, false},
    };
    for (const auto& c : cases) {
        DataDef::ReloadParRequest = false;
        Fault(c.fault);
        Upload([] { Untick(); });
        const Strings sent = Sent();
        const auto refusals = std::count_if(sent.begin(), sent.end(), [&](const std::string& line) {
            // A data line is matched by its address prefix alone, because the value written
            // differs per parameter.
            return line.starts_with(c.refused) && line.ends_with("fault refuse 4");
        });
        EXPECT_EQ(static_cast<size_t>(refusals), c.refusals) << c.fault;
        EXPECT_EQ(Count(sent, "6 309 64 ok"), c.uploaded ? 1u : 0u) << c.fault;
        EXPECT_EQ(DataDef::ReloadParRequest, c.uploaded) << c.fault;
        EXPECT_EQ(Messages(), c.uploaded ? Strings{} : Strings{"Communication error - Upload Failed"})
            << c.fault;
        // The sending-file flag is cleared whether the upload succeeded or failed.
        EXPECT_FALSE(DataDef::SendingFileData);
        // The fault is cleared so that a count left over from one case cannot refuse writes in the
        // next.
        SimSet(sim, "fault clear");
    }
}

TEST_F(DataGroupsOnSim, AFailedUploadLeavesAReadAskedForElsewhere) {
    // A reload requested before the upload stays requested after the upload fails.
    DataDef::ReloadParRequest = true;
    Fault("refuse 4 count=11 fn=6 addr=309");
    Upload([] {});
    EXPECT_EQ(Messages(), Strings{"Communication error - Upload Failed"});
    EXPECT_TRUE(DataDef::ReloadParRequest);
}

TEST_F(DataGroupsOnSim, UploadRefusedWhileAParameterIsNotKnown) {
    // A single parameter that was neither read nor loaded stops the upload before anything is
    // sent.
    DataDef::ParDefs[120].Valid = false;
    Upload([] {});
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_EQ(Messages(),
              Strings{"Upload: parameter 120 has not been read nor loaded from a file, nothing sent"});
}

TEST_F(DataGroupsOnSim, UploadFromAParameterFileEndsOnLine) {
    // The current values are saved because ImpostaModoFile may change them, and they are put back
    // afterwards as valid file data.
    std::vector<int32_t> file;
    for (int p = 0; p <= DataDef::LastParAddr; ++p)
        file.push_back(DataDef::ParDefs[std::size_t(p)].Value);
    DataDef::ImpostaModoFile();
    for (int p = 0; p <= DataDef::LastParAddr; ++p) {
        DataDef::ParDefs[std::size_t(p)].Value = file[std::size_t(p)];
        DataDef::ParDefs[std::size_t(p)].Valid = true;
    }
    // One value is changed so the log shows that the file's image, not the device's own values,
    // was uploaded.
    DataDef::ParDefs[304].Value = 77;
    DataDef::AggiornaStatoControlli();
    Upload([] {
        Untick();
        D().CkInOut->setChecked(true);
    });
    Strings writes;
    for (const std::string& line : Sent())
        if (line.starts_with("6 ")) writes.push_back(line);
    EXPECT_EQ(writes.front(), "6 309 63 ok");
    EXPECT_EQ(Count(writes, "6 2304 77 ok"), 1u);
    EXPECT_EQ(writes.back(), "6 309 64 ok");
    // The upload ends file mode, so later edits go to the device.
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_EQ(Device("par", 304), 77);
    // Later edits go to the device: the upload has ended the file mode.
    EXPECT_FALSE(DataDef::SendingFileData);
}

} // namespace
