/*
 * Maps each channel onto its command, set-point and warning words through DataDef, and sends codes
 * by writing whole parameter words. Every write first passes Online, so in the
 * parameters-from-file mode nothing is written unless the file data are being sent. Steps are
 * chained with && or early returns, so a later write or read happens only after the earlier step
 * succeeded.
 */
#include "DeviceCommands.h"

#include "DataDef.h"
#include "MemoryAccess.h"

namespace DeviceCommands {

int32_t ChannelCommandWord(int16_t channel) {
    return DataDef::ChannelPar(DataDef::Par::ChannelCommand, channel);
}

int32_t SetPointWord(int16_t channel) {
    return DataDef::ChannelPar(DataDef::Par::SetPoint, channel);
}

int32_t ChannelWarningWord(int16_t channel) {
    return DataDef::ChannelVar(DataDef::Live::ChannelWarning, channel);
}

// True when ParDaFile is off, or when it is on and SendingFileData is set; false only in the file
// mode with no upload running.
bool Online() {
    return !DataDef::ParDaFile || DataDef::SendingFileData;
}

bool SendTo(int32_t word, int16_t code) {
    // Off line the memory access would keep the code in the file's image.
    return Online() && DataDef::WriteWordPar(word, code);
}

bool Send(Code code) {
    return SendTo(DataDef::Par::Command, static_cast<int16_t>(code));
}

bool Send(int16_t channel, ChannelCode code) {
    return SendTo(ChannelCommandWord(channel), static_cast<int16_t>(code));
}

bool SendAndReadWarning(int16_t channel, ChannelCode code) {
    if (!Send(channel, code)) return false;
    // The read's own outcome is not checked: true reports only that the code was written.
    DataDef::ReadWord(DataDef::AreaLive, ChannelWarningWord(channel));
    return true;
}

bool MoveToSetPoint(int16_t channel, int16_t setPoint) {
    // Online is checked before the set-point write, so off line the set-point never reaches the
    // file image. Code 5 follows only a successful set-point write, so the device never moves to a
    // stale value.
    return Online() && DataDef::WriteWordPar(SetPointWord(channel), setPoint) &&
           Send(channel, ChannelCode::MoveToSetPoint);
}

bool AnalogOutSourceChanged() {
    if (!Send(Code::AnalogOutSourceChanged)) return false;
    DataDef::ReadWord(DataDef::AreaLive, DataDef::Live::Warning);
    return true;
}

bool SetDeviceClock(int32_t low, int32_t high) {
    if (!Online() || !DataDef::WriteDoubleWordPar(DataDef::Par::CommandArgument, low, high) ||
        !Send(Code::SetClock))
        return false;
    // As at 81, the clock read-back does not change the result.
    DataDef::ReadDoubleWord(DataDef::AreaLive, DataDef::Live::Clock);
    return true;
}

} // namespace DeviceCommands
