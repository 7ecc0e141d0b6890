#pragma once

#include <array>
#include <string>

// Fixed English texts of the device's codes: error and event codes,
// acknowledge modes and device response messages.
namespace DataDef {

extern std::array<std::string, 201> ErrText;   // error and event codes; 0..46 filled
extern std::array<std::string, 6> AckText;     // acknowledge modes; 0..2 filled
extern std::array<std::string, 13> DevMsgText; // device response messages; 1..11 filled

// Fill the tables above; called once at start-up.
void InitErrorTexts();
void InitDeviceMsgTexts();

} // namespace DataDef
