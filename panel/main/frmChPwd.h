#pragma once

#include <string>

// The digest records the login compares with (never passwords).
namespace General {
extern std::string UserPassword;    // level 1
extern std::string ServicePassword; // level 2
} // namespace General

// Preparation and storing of the user password.
namespace frmChPwd {

// Start-up, before the first login: the level-2 record from the installation
// settings; the level-1 record from the per-user settings ("Config",
// "UserPwd"), or the installation's initial one when there is none there. An
// old clear-text value found there is replaced by its record. A record that
// is missing or malformed matches no password.
void InitPassword();

// Stores General::UserPassword as "Config" / "UserPwd" of the per-user settings.
void SalvaUserPassword();

} // namespace frmChPwd
