#pragma once

#include <cstdint>
#include <functional>
#include <span>

// Form-state rules: which editing controls accept input, which service and
// link dependent controls are shown, and the captions of the calibration
// buttons. Computed from scratch on every run from the device image, the
// login level, the parameters-from-file mode, the link, the service mode, the
// firmware and each parameter's edit flags; nothing is remembered between runs.
namespace DataDef {

// Channel predicates (channel 0 is channel 1, any other value channel 2).
// Pure reads of the device image: a word never read counts as 0.
bool IsInService(int16_t channel);
bool IsManual(int16_t channel);
bool IsCalibOK(int16_t channel);
bool IsCalibInCorso(int16_t channel);

// Lays the windows out for the connected device type (when it changed), then
// sets every control the rules own, then runs each window's own enabling
// (ControlRegistry::SetRules).
void AggiornaStatoControlli();

// Lays the windows out for one or two channels and six or eight valves; does
// nothing when the device type is the one last laid out for.
void ApplicaLayoutCanali();

// With the channel's MONO box ticked, writes its IN tuning values to their
// OUT partners on the device.
void CopiaTuningMono(int16_t channel);

} // namespace DataDef

namespace FormState {

// Whether the channel's MONO box is ticked (channel 0 is channel 1, any other
// value channel 2); False while the main window has none.
bool MonoTicked(int16_t channel);

// Whether the control that edits parameter address (0..LastParAddr) accepts
// input now: the channel's calibration and service state (not in the
// parameters-from-file mode), the login level and the MONO box. For the
// windows that apply the rule to boxes of their own.
bool ParameterEditable(int address);

// Runs the rules again when anything they depend on differs from what the last
// run saw: login level, file mode, link, service mode, firmware, the channels'
// status and operation-mode words, the MONO boxes and the device type. The
// displays call it after showing any of those words, so a changed state never
// waits for one of the words to change (leaving the file mode with the same
// operation-mode words as the device's, for one).
void RunIfInputsChanged();

// The loop of each display of an area: shows every word of first..last with
// showWord, in ascending order, then runs the rules as RunIfInputsChanged
// does when one of ruleInputs (the words of the area the rules read) was
// among them.
void ShowWords(int first, int last, const std::function<void(int)>& showWord,
               std::span<const int> ruleInputs);

} // namespace FormState
