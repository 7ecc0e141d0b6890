/*
 * Builds one slow-trend sample from the live values in DataDef's variable table for both channels
 * and the trip word. It also gives the gap beyond which two samples are not joined, chosen by link
 * type.
 */
#include "SlowSample.h"

#include "DataDef.h"
#include "DeviceWords.h"
#include "General.h"

namespace SlowGraph {

TrendCurves::Sample BuildSample(int64_t time) {
    using namespace TrendCurves;
    using namespace DataDef::Live;
    Sample sample{};
    sample[0] = time;
    for (int16_t channel = 0; channel < 2; ++channel) {
        // Channel 2's curves lie Channel2 (8) above channel 1's, for example actual position 1 and
        // 9.
        const int base = channel * Channel2;
        // Reads a channel's variable through DataDef::ChannelVar, which picks the channel's copy
        // of the given address.
        const auto word = [channel](int address) -> int64_t {
            return DataDef::VarDefs[DataDef::ChannelVar(address, channel)].Value;
        };
        // Only the actual position goes through General::WordToInt. The other words are stored as
        // they are.
        sample[base + ActPosition] =
            DataDef::PosInvalid[channel] ? 0 : General::WordToInt(static_cast<int32_t>(word(ActualPosition)));
        sample[base + ReqPosition] = word(RequestPosition);
        for (int k = 0; k < 3; ++k)
            sample[base + FirstInput + k] = word(InputCurrent1 + k);
        for (int k = 0; k < 2; ++k)
            sample[base + FirstValveCurrent + k] = word(ValveReading1 + k);
        sample[base + ErrorCode] = word(ActualError);
    }
    // The trip word is one variable shared by both channels.
    sample[TripWord] = DataDef::VarDefs[TripStates].Value;
    return sample;
}

int64_t BreakTimeFor(int16_t link) {
    // 20000 ms on HART, 8000 ms on any other link.
    return link == General::LinkHart ? 20000 : 8000;
}

} // namespace SlowGraph
