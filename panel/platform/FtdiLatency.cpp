#include "FtdiLatency.h"

#include <filesystem>
#include <fstream>

namespace USBDrv {

namespace {
std::string sysfsRoot;
}

void SetSysfsRoot(const std::string& root) {
    sysfsRoot = root;
}

void SetFtdiLatency(const std::string& port) {
    std::error_code ec;
    const std::filesystem::path device = std::filesystem::canonical(port, ec);
    if (ec) return;
    const std::filesystem::path timer = std::filesystem::path(sysfsRoot.empty() ? "/sys" : sysfsRoot) /
                                        "class/tty" / device.filename() / "device/latency_timer";
    // A port without the timer is no FTDI adapter: nothing to create there.
    if (!std::filesystem::is_regular_file(timer, ec)) return;
    std::ofstream(timer) << "2" << std::flush;
}

} // namespace USBDrv
