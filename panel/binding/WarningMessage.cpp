#include "WarningMessage.h"

#include "CodeTexts.h"

#include <exception>

namespace General {

namespace {

WarMsgShower& shower() {
    static WarMsgShower installed;
    return installed;
}

} // namespace

void InstallWarMsgShower(WarMsgShower newShower) {
    shower() = std::move(newShower);
}

void ShowWarMsg(int32_t code, int32_t commandWord) {
    if (code < 1 || !shower()) return;
    try {
        shower()(DataDef::GetDeviceMsgText(code), commandWord);
    } catch (const std::exception&) {
        // The warning comes again with the next poll; the display must go on.
    }
}

} // namespace General
