#pragma once

#include <string>

// An FTDI USB serial adapter holds received bytes up to its latency timer
// (16 ms by default) before passing them on; at 2 ms the Modbus replies come
// without that delay. Linux shows the timer in sysfs; writing it needs the
// right to do so (a udev rule makes it permanent, see README).
namespace USBDrv {

// Sets the latency timer of the adapter behind the serial port (a device path,
// symbolic links followed) to 2 ms. Any failure is silent: a port that is no
// FTDI adapter has no such timer, and the link then works with the adapter's
// own latency.
void SetFtdiLatency(const std::string& port);

// Where sysfs is mounted; tests point it at a folder of their own. Empty: /sys.
void SetSysfsRoot(const std::string& root);

} // namespace USBDrv
