#pragma once

#include <string>

// Clock texts of the plot for a device time stamp (seconds since 2000-01-01
// 00:00:00), rounded to whole seconds. A stamp before 2000 or after 2099, or
// no valvecom to split it, gives the empty text: a blank read-out rather
// than a made-up date.

// "hh:mm:ss": the time labels.
std::string StampClockText(double stamp);
// "dd/mm/yyyy hh:mm:ss", day first: the pointer's date-time read-out.
std::string StampDateTimeText(double stamp);
