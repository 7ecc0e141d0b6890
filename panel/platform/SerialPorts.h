#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace SerialPorts {

// The serial ports of the system by device path (/dev/ttyS0, /dev/ttyUSB0,
// ...), in natural order of their names (ttyS2 before ttyS10).
std::vector<std::string> List();

// The path (links followed) names a serial port of the machine: a character
// device of a serial driver or a pseudo-terminal, whether or not it can be
// opened now. A missing path, /dev/null, a regular file or a folder is none.
// Nothing is opened. Where the kernel's table of terminal drivers cannot be
// read, any character device counts.
bool IsSerialPort(const std::string& path);

// The device (major, minor) belongs to a driver of type "serial" or
// "pty:slave" in a table of terminal drivers laid out as /proc/tty/drivers:
// name, node, major, minor or minor range, type.
bool IsSerialDevice(unsigned major, unsigned minor, std::string_view driversTable);

} // namespace SerialPorts
