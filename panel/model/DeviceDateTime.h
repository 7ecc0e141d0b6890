#pragma once

#include <string>

namespace General {

struct DateTimeTexts {
    std::string Date; // "MM/dd/yyyy", month first
    std::string Time; // "hh:mm:ss"
    bool operator==(const DateTimeTexts&) const = default;
};

// The texts General.ShowDeviceDateTime puts in its date and time boxes for a
// device time stamp (seconds since 2000-01-01 00:00:00), split by valvecom's
// DTSerial2DT; a stamp past 2099 shows the fields DTSerial2DT gives all the
// same. Both texts are empty when valvecom or the function cannot be reached.
DateTimeTexts DeviceDateTimeTexts(double stamp);

} // namespace General
