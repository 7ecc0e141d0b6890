#include "SerialPorts.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <cctype>

namespace SerialPorts {

namespace {

// Name and trailing number apart, so that ttyS2 comes before ttyS10.
std::pair<std::string, long> splitNumber(const std::string& path) {
    std::size_t digits = path.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(path[digits - 1])))
        --digits;
    const std::string number = path.substr(digits);
    return {path.substr(0, digits), number.empty() || number.size() > 9 ? -1 : std::stol(number)};
}

} // namespace

std::vector<std::string> List() {
    std::vector<std::string> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back(info.systemLocation().toStdString());
    std::sort(ports.begin(), ports.end(),
              [](const std::string& a, const std::string& b) { return splitNumber(a) < splitNumber(b); });
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}

} // namespace SerialPorts
