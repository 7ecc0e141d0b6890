/*
 * Turns settings and command-line text into a link mode and a serial device path. PortFromText
 * passes paths through and maps an old numeric port to a ttyS device. The stored readers fall back
 * to defaults when their text does not parse or is out of range, and FromCommandLine writes
 * General::ModCom, PortCom and SerialSpeed.
 */
#include "LinkChoice.h"

#include "General.h"
#include "Settings.h"

namespace LinkChoice {

namespace {
const QString Section = "Config";
}

std::string PortFromText(std::string_view text) {
    if (text.find('/') != std::string_view::npos) return std::string(text);
    const auto number = General::RoundToInt32(General::ValDbl(text));
    // "3" gives /dev/ttyS2; "0", a negative number or no number gives an empty port.
    if (!number || *number < 1) return {};
    return "/dev/ttyS" + std::to_string(*number - 1);
}

int16_t StoredLinkMode() {
    const auto mode =
        General::RoundToInt16(General::ValDbl(Settings::GetSetting(Section, "ModCom", "0").toStdString()));
    // A value outside the offered modes, such as 2 or -1, falls back to General::LinkRS232.
    return mode && *mode >= 0 && *mode < static_cast<int>(LinkModes.size()) ? *mode : General::LinkRS232;
}

std::string StoredPort() {
    return PortFromText(Settings::GetSetting(Section, "PortCom", "0").toStdString());
}

void StoreChoice(int16_t linkMode, const std::string& port) {
    Settings::SaveSetting(Section, "ModCom", QString::number(linkMode));
    Settings::SaveSetting(Section, "PortCom", QString::fromStdString(port));
}

int PreselectedPort(const std::vector<std::string>& ports, const std::string& wanted) {
    // Scans from the end, so with duplicates the last match wins.
    for (int i = static_cast<int>(ports.size()) - 1; i >= 0; --i)
        if (ports[i] == wanted) return i;
    return ports.empty() ? -1 : 0;
}

bool FromCommandLine(const std::vector<std::string>& words) {
    General::ModCom = General::LinkNotChosen;
    General::PortCom.clear();
    if (!words.empty())
        General::ModCom = General::RoundToInt16(General::ValDbl(words[0])).value_or(General::LinkNotChosen);
    if (words.size() < 2) return false;
    General::PortCom = PortFromText(words[1]);
    // The port is already set even when the mode word did not parse; the speed is left untouched
    // then.
    if (General::ModCom == General::LinkNotChosen) return false;
    // The command line carries no speed.
    General::SerialSpeed = DefaultSerialSpeed;
    return true;
}

} // namespace LinkChoice
