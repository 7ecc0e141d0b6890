#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The device's event log as the diagnostics window reads it: one event at a
// time from live words 595 to 599, kept as a record, filtered by channel and
// kind, and turned into its line of the event list.
namespace DeviceEvents {

// Live words of the event being read; 594 comes with the block, unused.
inline constexpr int FirstWord = 594;
inline constexpr int Words = 6;
inline constexpr int Header = 595; // bits 0-1 channel, 2-4 kind, 5-15 identifier
inline constexpr int TimeLow = 596;
inline constexpr int TimeHigh = 597;
inline constexpr int OldWord = 598;
inline constexpr int NewWord = 599;
// The header that says the device has no further event.
inline constexpr uint16_t NoEvent = 0xFFFF;

// Events kept from one reading.
inline constexpr int MaxEvents = 501;

// EventKind, and the channel codes (2: the whole device; 3 is never listed).
inline constexpr int16_t KindWarning = 0;
inline constexpr int16_t KindError = 1;
inline constexpr int16_t KindInfo = 2;
inline constexpr int16_t KindParameter = 3;
inline constexpr int16_t BothChannels = 2;

// The filters' options: OpListCh "Ch 1", "Ch 2", "Ch 1+2"; OptListEvents
// "Warning", "Errors", "Info", "Parameters", "All".
inline constexpr int ChannelsAll = 2;
inline constexpr int KindsAll = 4;

struct DeviceEvent {
    int16_t Ch = 0;
    int16_t Kind = 0;
    int16_t Id = 0; // the event code, or for a parameter change the parameter's address
    int32_t TimeHi = 0;
    int32_t TimeLo = 0;
    int32_t OldValue = 0;
    int32_t NewValue = 0;
};

// The event the device shows in its words: the header and the words after
// it, each taken as the 16-bit word it is (the links store some signed).
DeviceEvent FromWords(int32_t header, int32_t timeLo, int32_t timeHi, int32_t oldValue, int32_t newValue);

// The event passes the channel option (0..2) and the kind option (0..4).
bool Passes(const DeviceEvent& event, int channelOption, int kindOption);

// The event's line: its date and time (month first), " Ch1" or " Ch2", then
// for a parameter change its name (or "Id" and the address), the changed
// field's old and new texts; for any other kind its event text. Empty for a
// parameter change whose word did not change: it is never listed.
std::optional<std::string> LineText(const DeviceEvent& event);

// The packed field (1..5) of parameter address that differs between the two
// values, 0 for the whole word; 0 for an address outside the parameters.
int16_t CampoModificato(int32_t address, int32_t oldValue, int32_t newValue);

} // namespace DeviceEvents
