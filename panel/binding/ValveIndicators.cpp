#include "ValveIndicators.h"

#include "ControlWrites.h"
#include "DataDef.h"
#include "DeviceChecks.h"
#include "Lamp.h"

#include <array>

namespace DataDef {

namespace {

constexpr int Valves = 8;

bool bit(int32_t word, int n) {
    return (word >> n & 1) != 0;
}

} // namespace

void AggiornaLedEV() {
    // The main window shows valves 7 and 8 on extended hardware only; their
    // indicators are coloured all the same.
    for (int k = 6; k < Valves; ++k)
        Binding::SetShown(Binding::Control<Lamp>(Window::Main, Family::ShEvState, k), General::HwExt);

    const int32_t states = VarDefs[Live::ValveStates].Value & 0xFFFF;
    const int32_t faults = VarDefs[Live::ValveFaults].Value & 0xFFFF;
    // A fault beats a missing feedback, which beats the on/off state. Valve k
    // shows the same colour on both windows; the advanced window adds the
    // feedback of valve k as indicator k + 8.
    std::array<General::Rgb, Valves> valve{};
    std::array<General::Rgb, Valves> feedback{};
    for (int k = 0; k < Valves; ++k)
        valve[k] = bit(states, k) ? General::ColorYellow : General::ColorBlack;
    for (int k = 0; k < Valves; ++k) {
        if (bit(states, k + Valves)) {
            feedback[k] = General::ColorGreen;
        } else {
            feedback[k] = General::ColorBlack;
            if (IsEVConfigurata(static_cast<int16_t>(k))) valve[k] = General::ColorRed;
        }
    }
    if (IsFwAtLeast(101))
        for (int k = 0; k < Valves; ++k)
            if (bit(faults, k)) valve[k] = General::ColorRed;

    for (int k = 0; k < Valves; ++k) {
        Binding::SetFill(Binding::Control<Lamp>(Window::Advanced, Family::ShEvState, k), valve[k]);
        Binding::SetFill(Binding::Control<Lamp>(Window::Main, Family::ShEvState, k), valve[k]);
        Binding::SetFill(Binding::Control<Lamp>(Window::Advanced, Family::ShEvState, k + Valves),
                         feedback[k]);
    }
}

} // namespace DataDef
