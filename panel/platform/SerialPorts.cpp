/*
 * Lists the system's serial ports through Qt, sorted so that names with the same stem order by
 * their trailing number. It decides whether a path is a serial device by matching the path's
 * device numbers against the kernel's table of terminal drivers.
 */
#include "SerialPorts.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace SerialPorts {

namespace {

// Name and trailing number apart, so that ttyS2 comes before ttyS10.
std::pair<std::string, long> splitNumber(const std::string& path) {
    // Walks back over trailing digits, so "/dev/ttyS10" splits into "/dev/ttyS" and 10. A name
    // with no trailing digits, or with more than nine, gets -1, which keeps stol from overflowing
    // and sorts that name before the numbered ones of the same stem.
    std::size_t digits = path.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(path[digits - 1])))
        --digits;
    const std::string number = path.substr(digits);
    return {path.substr(0, digits), number.empty() || number.size() > 9 ? -1 : std::stol(number)};
}

} // namespace

bool IsSerialDevice(unsigned major, unsigned minor, std::string_view driversTable) {
    std::istringstream table{std::string(driversTable)};
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string name, node, minors, type;
        unsigned driverMajor = 0;
        // A line that lacks any of the five fields, or whose major is not a number, is skipped.
        if (!(fields >> name >> node >> driverMajor >> minors >> type)) continue;
        if (driverMajor != major || (type != "serial" && type != "pty:slave")) continue;
        unsigned first = 0, last = 0;
        const std::size_t dash = minors.find('-');
        try {
            // A minor field is one number or a range such as "64-111", which gives 64 to 111. A
            // field that is not a number skips the line.
            first = static_cast<unsigned>(std::stoul(minors.substr(0, dash)));
            last = dash == std::string::npos ? first
                                             : static_cast<unsigned>(std::stoul(minors.substr(dash + 1)));
        } catch (const std::exception&) {
            continue;
        }
        if (minor >= first && minor <= last) return true;
    }
    return false;
}

bool IsSerialPort(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    std::ifstream drivers("/proc/tty/drivers");
    if (!drivers) return true;
    const std::string table((std::istreambuf_iterator<char>(drivers)), std::istreambuf_iterator<char>());
    return IsSerialDevice(major(st.st_rdev), minor(st.st_rdev), table);
}

std::vector<std::string> List() {
    std::vector<std::string> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back(info.systemLocation().toStdString());
    std::sort(ports.begin(), ports.end(),
              [](const std::string& a, const std::string& b) { return splitNumber(a) < splitNumber(b); });
    // unique drops only adjacent repeats, so it must follow the sort. The sort puts equal paths
    // next to each other because their splits are equal.
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}

} // namespace SerialPorts
