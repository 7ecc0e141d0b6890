#include "frmChPwd.h"

#include "InstallSettings.h"
#include "PasswordDigest.h"
#include "Settings.h"

#include <exception>

namespace General {
std::string UserPassword;
std::string ServicePassword;
} // namespace General

namespace frmChPwd {

void InitPassword() {
    const InstallSettings::Records& install = InstallSettings::Current();
    General::ServicePassword = install.ServicePwd;
    General::UserPassword = Settings::GetSetting("Config", "UserPwd").toStdString();

    if (General::UserPassword.empty()) {
        // A malformed initial record is not copied: stored, it would pass for
        // a clear-text password at the next start.
        if (PasswordDigest::IsWellFormed(install.InitialUserPwd)) {
            General::UserPassword = install.InitialUserPwd;
            SalvaUserPassword();
        }
    } else if (!PasswordDigest::LooksLikeRecord(General::UserPassword)) {
        std::string clearText = std::move(General::UserPassword);
        General::UserPassword.clear();
        try {
            General::UserPassword = PasswordDigest::MakeRecord(clearText);
        } catch (const std::exception&) {
            // Out of memory: level 1 stays closed for this run and the stored
            // value is left for the next start to replace.
        }
        PasswordDigest::Wipe(clearText.data(), clearText.size());
        if (!General::UserPassword.empty()) SalvaUserPassword();
    }
}

void SalvaUserPassword() {
    Settings::SaveSetting("Config", "UserPwd", QString::fromStdString(General::UserPassword));
}

} // namespace frmChPwd
