/*
 * Turns a device time stamp into month-first date and time texts through valvecom's splitter. A
 * missing valvecom gives both texts empty.
 */
#include "DeviceDateTime.h"

#include "ValvecomLoader.h"

#include <cstdio>

namespace General {

DateTimeTexts DeviceDateTimeTexts(double stamp) {
    uint8_t day = 0, month = 0, hour = 0, minute = 0, second = 0;
    uint16_t year = 0;
    try {
        Valvecom::DTSerial2DT(&day, &month, &year, &hour, &minute, &second, stamp);
    } catch (const Valvecom::Missing&) {
        // The fields stay zero and are never formatted.
        return {};
    }
    char date[16];
    char time[16];
    std::snprintf(date, sizeof date, "%02u/%02u/%04u", unsigned{month}, unsigned{day}, unsigned{year});
    std::snprintf(time, sizeof time, "%02u:%02u:%02u", unsigned{hour}, unsigned{minute}, unsigned{second});
    return {date, time};
}

} // namespace General
