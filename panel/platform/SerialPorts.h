#pragma once

#include <string>
#include <vector>

namespace SerialPorts {

// The serial ports of the system by device path (/dev/ttyS0, /dev/ttyUSB0,
// ...), in natural order of their names (ttyS2 before ttyS10).
std::vector<std::string> List();

} // namespace SerialPorts
