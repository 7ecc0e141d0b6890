#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Device warnings reach the user through the warning window, which the start-up
// installs here; the redisplay calls General::ShowWarMsg without knowing that
// window.
namespace General {

// Shows the warning window modeless with text and remembers commandWord (a
// channel's or the device's), the command word whose acknowledge code clears
// the warning.
using WarMsgShower = std::function<void(const std::string& text, int32_t commandWord)>;

// Installs the shower; an empty one removes it.
void InstallWarMsgShower(WarMsgShower shower);

// A code of 1 or more shows the device message text of the code with
// commandWord; a code below 1, or no shower installed, shows nothing. A
// failure of the window is ignored, so the redisplay goes on.
void ShowWarMsg(int32_t code, int32_t commandWord);

} // namespace General
