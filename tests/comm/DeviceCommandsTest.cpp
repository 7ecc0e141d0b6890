/*
 * Checks DeviceCommands, which sends codes to the device as Modbus single-register writes
 * (function 6) and records them through the fixture's link. Channel 0 uses command word 65 and
 * channel 1 uses 199, while codes for the whole device go to word 309. Some commands follow the
 * code with a read (function 4) of a warning or clock word, and they stop at the first write the
 * device refuses. In file mode nothing goes out and the loaded values stay untouched, unless
 * SendingFileData is set.
 */
#include "DeviceCommands.h"
#include "ModbusLinkFixture.h"

namespace {

using Strings = std::vector<std::string>;
using DeviceCommands::ChannelCode;
using DeviceCommands::Code;

TEST_F(ModbusLink, CommandWordsOfEachChannel) {
    EXPECT_EQ(DeviceCommands::ChannelCommandWord(0), 65);
    EXPECT_EQ(DeviceCommands::ChannelCommandWord(1), 199);
    EXPECT_EQ(DeviceCommands::SetPointWord(1), 200);
    EXPECT_EQ(DeviceCommands::ChannelWarningWord(1), 289);

    EXPECT_TRUE(DeviceCommands::Send(0, ChannelCode::Acknowledge));
    EXPECT_TRUE(DeviceCommands::Send(1, ChannelCode::Calibrate4mA));
    EXPECT_TRUE(DeviceCommands::Send(Code::SaveParameters));
    // SendTo writes any value to any word, as the fourth logged request shows.
    EXPECT_TRUE(DeviceCommands::SendTo(199, 14));
    EXPECT_EQ(Requests(), (Strings{"6 65 2 ok", "6 199 12 ok", "6 309 6 ok", "6 199 14 ok"}));
}

TEST_F(ModbusLink, CalibrationCodeIsFollowedByTheWarningReadOnlyWhenWritten) {
    EXPECT_TRUE(DeviceCommands::SendAndReadWarning(1, ChannelCode::Calibrate20mA));
    Fault("refuse 4 fn=6 addr=65");
    // The refused code at 65 is not followed by its warning read, so only three requests are
    // logged.
    EXPECT_FALSE(DeviceCommands::SendAndReadWarning(0, ChannelCode::Calibrate20mA));
    EXPECT_EQ(Requests(), (Strings{"6 199 13 ok", "4 289 1 ok", "6 65 13 fault refuse 4"}));
}

TEST_F(ModbusLink, SetPointCodeOnlyAfterTheSetPoint) {
    EXPECT_TRUE(DeviceCommands::MoveToSetPoint(0, 3750));
    Fault("refuse 4 fn=6 addr=200");
    // Writing the set point comes first: for channel 0 the value goes to 66 and then code 5 to 65.
    // When the write at 200 is refused, no code follows.
    EXPECT_FALSE(DeviceCommands::MoveToSetPoint(1, 3750));
    EXPECT_EQ(Requests(), (Strings{"6 66 3750 ok", "6 65 5 ok", "6 200 3750 fault refuse 4"}));
}

TEST_F(ModbusLink, AnalogOutputCodeThenTheDeviceWarning) {
    EXPECT_TRUE(DeviceCommands::AnalogOutSourceChanged());
    Fault("refuse 4 fn=6 addr=309");
    // The warning read of 573 follows only a code the device took.
    EXPECT_FALSE(DeviceCommands::AnalogOutSourceChanged());
    EXPECT_EQ(Requests(), (Strings{"6 309 8 ok", "4 573 1 ok", "6 309 8 fault refuse 4"}));
}

TEST_F(ModbusLink, ClockStampThenCodeThenClockReadBack) {
    EXPECT_TRUE(DeviceCommands::SetDeviceClock(9749, 10210));
    // The date words go to 310 and 311, then code 20 goes to 309, then both words are read back
    // from 570.
    EXPECT_EQ(Requests(), (Strings{"6 310 9749 ok", "6 311 10210 ok", "6 309 20 ok", "4 570 2 ok"}));
    EXPECT_EQ(DataDef::VarDefs[570].Value, 9749);
    EXPECT_EQ(DataDef::VarDefs[571].Value, 10210);

    // A stamp the device did not take is not followed by the code.
    Fault("refuse 4 fn=6 addr=311");
    EXPECT_FALSE(DeviceCommands::SetDeviceClock(1, 2));
    // The four earlier requests, the write at 310, and the refused write at 311.
    EXPECT_EQ(Requests().size(), 6u);
}

// A code is an act of the device, not a setting: off line it must neither go
// out nor be kept in the loaded file's image, where saving would keep it.
TEST_F(ModbusLink, NoCodeLeavesOrLandsInTheImageInFileMode) {
    DataDef::ParDaFile = true;
    for (int a : {65, 66, 199, 309, 310, 311})
        DataDef::ParDefs[a].Value = 777;
    EXPECT_FALSE(DeviceCommands::Online());
    EXPECT_FALSE(DeviceCommands::Send(0, ChannelCode::Acknowledge));
    EXPECT_FALSE(DeviceCommands::Send(Code::SaveParameters));
    EXPECT_FALSE(DeviceCommands::SendAndReadWarning(1, ChannelCode::Calibrate4mA));
    EXPECT_FALSE(DeviceCommands::MoveToSetPoint(0, 5000));
    EXPECT_FALSE(DeviceCommands::AnalogOutSourceChanged());
    EXPECT_FALSE(DeviceCommands::SetDeviceClock(1, 2));
    EXPECT_TRUE(Requests().empty());
    for (int a : {65, 66, 199, 309, 310, 311})
        EXPECT_EQ(DataDef::ParDefs[a].Value, 777) << a;

    // The upload of file data sends its codes on purpose.
    DataDef::SendingFileData = true;
    // SendingFileData lets codes go out even in file mode.
    EXPECT_TRUE(DeviceCommands::Send(Code::BeginUpload));
    EXPECT_EQ(Requests(), Strings{"6 309 63 ok"});
}

} // namespace
