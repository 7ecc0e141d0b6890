// The form state and the channel layout while the panel polls kv7sim on the
// "RS232" link, one tick of the communication timer at a time.
#include "BindingFixture.h"

#include "ControlWrites.h"
#include "FormState.h"
#include "ModBusMng.h"
#include "SimProcess.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class FormStateOnSim : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        sim_.closePort();
        General::ModCom = General::LinkRS232;
        General::PortCom = sim_.port();
        General::SerialSpeed = 57600;
        ASSERT_TRUE(ModBusMng::ConnectWithSerialDevice());
        // As the start-up does: the first run lays the windows out and asks
        // for the full parameter read, which the timer serves.
        General::PwdLevel = 1;
        DataDef::LayoutHwExt = true;
        DataDef::AggiornaStatoControlli();
        TickUntilParametersRead();
    }
    void TearDown() override {
        Main().TimerComDSP->stop();
        ModBusMng::ModbusDevice.reset();
        BindingTest::TearDown();
    }

    void Tick() { Main().TimerComDSP_Timer(); }

    // A cycle of the live words, the full parameter read that a layout may
    // have asked for to its end, and a whole cycle after it.
    void TickUntilParametersRead() {
        for (int i = 0; i < 5; ++i)
            Tick();
        for (int i = 0; i < 100 && DataDef::DownloadInCorso; ++i)
            Tick();
        ASSERT_FALSE(DataDef::DownloadInCorso);
        for (int i = 0; i < 5; ++i)
            Tick();
    }

    // The requests the device got since the last call, "FUNCTION ADDRESS ARG OUTCOME".
    std::vector<std::string> NewRequests() {
        std::vector<std::string> requests;
        const std::vector<std::string> lines = sim_.logLines(0);
        for (std::size_t i = seen_; i < lines.size(); ++i) {
            const std::string prefix = " modbus 1 ";
            const std::size_t at = lines[i].find(prefix);
            requests.push_back(at == std::string::npos ? lines[i] : lines[i].substr(at + prefix.size()));
        }
        seen_ = lines.size();
        return requests;
    }

    static long Count(const std::vector<std::string>& requests, const std::string& request) {
        return std::count(requests.begin(), requests.end(), request);
    }
    static long Writes(const std::vector<std::string>& requests) {
        return std::count_if(requests.begin(), requests.end(),
                             [](const std::string& r) { return r[0] == '6'; });
    }

    SimProcess sim_;
    std::size_t seen_ = 0;
};

// The first block of the full parameter read.
const std::string FirstParameterBlock = "3 0 30 ok";

TEST_F(FormStateOnSim, SwitchingTheDeviceToOneChannelAndBackLaysOutAndReadsTheParametersOnce) {
    ASSERT_FALSE(Main().CmdAck[1]->isHidden());
    EXPECT_EQ(Main().CmbOpzAnalogOut[306]->count(), 14);
    NewRequests();

    ASSERT_EQ(sim_.control("preset single"), "ok");
    TickUntilParametersRead();
    std::vector<std::string> requests = NewRequests();
    EXPECT_TRUE(DataDef::ModoMono);
    EXPECT_TRUE(Main().CmdAck[1]->isHidden());
    EXPECT_TRUE(Main().TBoxPar[137]->isHidden());
    EXPECT_TRUE(Main().CckTuningMONO[1]->isHidden());
    EXPECT_FALSE(Main().SSTabVar->isTabVisible(1));
    EXPECT_FALSE(Main().SSTabMain->isTabVisible(2));
    EXPECT_FALSE(Main().TBoxPar[3]->isHidden());
    EXPECT_EQ(Main().CmbOpzAnalogOut[306]->count(), 8);
    EXPECT_EQ(Count(requests, FirstParameterBlock), 1);
    EXPECT_EQ(Writes(requests), 0); // refilling the lists sends nothing
    // The read selected the device's sources in the refilled lists again.
    EXPECT_EQ(Main().CmbOpzAnalogOut[306]->currentText(), "ActPos");
    EXPECT_EQ(Main().CmbOpzAnalogOut[307]->currentText(), "ReqPos");
    // Channel 1 of the single preset is in service: its tuning is locked.
    EXPECT_FALSE(Main().TBoxPar[3]->isEnabled());

    // Further polling lays nothing out and reads nothing again.
    TickUntilParametersRead();
    EXPECT_EQ(Count(NewRequests(), FirstParameterBlock), 0);

    ASSERT_EQ(sim_.control("preset dual"), "ok");
    TickUntilParametersRead();
    requests = NewRequests();
    EXPECT_FALSE(DataDef::ModoMono);
    EXPECT_FALSE(Main().CmdAck[1]->isHidden());
    EXPECT_FALSE(Main().TBoxPar[137]->isHidden());
    EXPECT_TRUE(Main().SSTabVar->isTabVisible(1));
    EXPECT_EQ(Main().CmbOpzAnalogOut[306]->count(), 14);
    EXPECT_EQ(Count(requests, FirstParameterBlock), 1);
    EXPECT_EQ(Writes(requests), 0);
}

TEST_F(FormStateOnSim, ExtendedHardwareShowsTripsSevenAndEight) {
    ASSERT_TRUE(Main().TTripErrMode[260]->isHidden());
    NewRequests();
    ASSERT_EQ(sim_.control("preset ext8"), "ok");
    TickUntilParametersRead();
    EXPECT_TRUE(General::HwExt);
    EXPECT_EQ(DataDef::NumEV, 8);
    EXPECT_FALSE(Main().TTripErrMode[260]->isHidden());
    EXPECT_FALSE(Main().CkT[8]->isHidden());
    EXPECT_EQ(Count(NewRequests(), FirstParameterBlock), 1);
}

// Ticking MONO writes each IN value to its OUT partner and reads the partner
// back; the boxes show the device's values.
TEST_F(FormStateOnSim, MonoCopiesTheInTuningToTheDevice) {
    ASSERT_EQ(sim_.control("set par 38 0"), "ok"); // channel 1 out of service
    TickUntilParametersRead();
    ASSERT_FALSE(DataDef::IsInService(0));
    ASSERT_TRUE(Main().CckTuningMONO[0]->isEnabled());
    const int kp = DataDef::ParDefs[3].Value;
    const int stroke = DataDef::ParDefs[5].Value;
    const int approach = DataDef::ParDefs[7].Value;
    NewRequests();

    Main().CckTuningMONO[0]->click();
    const std::vector<std::string> expected = {"6 4 " + std::to_string(kp) + " ok",       "3 4 1 ok",
                                               "6 6 " + std::to_string(stroke) + " ok",   "3 6 1 ok",
                                               "6 8 " + std::to_string(approach) + " ok", "3 8 1 ok"};
    EXPECT_EQ(NewRequests(), expected);
    EXPECT_EQ(DataDef::ParDefs[4].Value, kp);
    EXPECT_EQ(Text(Main().TBoxPar[4]), Text(Main().TBoxPar[3]));
    EXPECT_FALSE(Main().TBoxPar[4]->isEnabled());

    Main().CckTuningMONO[0]->click();
    EXPECT_TRUE(NewRequests().empty());
    EXPECT_TRUE(Main().TBoxPar[4]->isEnabled());
}

// On line a channel in service keeps its OUT tuning: its MONO box is locked,
// and a box ticked before the channel went into service copies nothing.
TEST_F(FormStateOnSim, MonoCopiesNothingToAChannelInService) {
    ASSERT_EQ(sim_.control("set par 38 64"), "ok"); // channel 1 in service
    TickUntilParametersRead();
    ASSERT_TRUE(DataDef::IsInService(0));
    EXPECT_FALSE(Main().CckTuningMONO[0]->isEnabled());
    Binding::SetChecked(Main().CckTuningMONO[0], true);
    NewRequests();
    DataDef::CopiaTuningMono(0);
    EXPECT_TRUE(NewRequests().empty());
}

// An IN word the panel has not read (a HART panel before its download, a
// failed read) is read before it is copied: zeros never in the device are
// not written over its OUT tuning.
TEST_F(FormStateOnSim, MonoReadsAnInWordNotReadBeforeCopyingIt) {
    ASSERT_EQ(sim_.control("set par 38 0"), "ok");
    ASSERT_EQ(sim_.control("set par 3 456"), "ok");
    TickUntilParametersRead();
    DataDef::ParDefs[3].Valid = false;
    DataDef::ParDefs[3].Value = 0;
    NewRequests();

    Main().CckTuningMONO[0]->click();
    const std::vector<std::string> requests = NewRequests();
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + 3),
              (std::vector<std::string>{"3 3 1 ok", "6 4 456 ok", "3 4 1 ok"}));
    EXPECT_EQ(DataDef::ParDefs[4].Value, 456);
}

} // namespace
