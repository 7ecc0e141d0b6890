/*
 * Splits a device time stamp into calendar fields through the valvecom loader and formats them as
 * text. Both texts go through Split, so any stamp it rejects, or a missing loader, yields the
 * empty string.
 */
#include "PlotClock.h"

#include "General.h"
#include "ValvecomLoader.h"

#include <cstdio>
#include <optional>

namespace {

struct Fields {
    unsigned Day, Month, Year, Hour, Minute, Second;
};

std::optional<Fields> Split(double stamp) {
    // Rounds half to even before the range check, so 2.5 becomes 2 and 3.5 becomes 4.
    const double t = General::RoundHalfEven(stamp);
    // The negated test also rejects NaN, whose comparisons are all false.
    if (!(t >= 0 && t < 4294967296.0)) return std::nullopt;
    uint8_t day = 0, month = 0, hour = 0, minute = 0, second = 0;
    uint16_t year = 0;
    try {
        // A zero result counts as a failed split. A missing loader throws Valvecom::Missing, and
        // that also ends in no fields.
        if (Valvecom::DTSerial2DT(&day, &month, &year, &hour, &minute, &second, t) == 0) return std::nullopt;
    } catch (const Valvecom::Missing&) {
        return std::nullopt;
    }
    return Fields{day, month, year, hour, minute, second};
}

} // namespace

std::string StampClockText(double stamp) {
    const auto f = Split(stamp);
    if (!f) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", f->Hour, f->Minute, f->Second);
    return text;
}

std::string StampDateTimeText(double stamp) {
    const auto f = Split(stamp);
    if (!f) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04u %02u:%02u:%02u", f->Day, f->Month, f->Year, f->Hour,
                  f->Minute, f->Second);
    return text;
}
