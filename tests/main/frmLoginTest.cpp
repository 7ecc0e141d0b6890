/*
 * Tests the login dialog and the password records behind it. Each case gets a settings file in a
 * fresh temporary folder, service and initial records installed through InstallSettings::Replace,
 * a RecordingPrompter in place of real message boxes, and login level 0; TearDown undoes each of
 * these. Most cases first call frmChPwd::InitPassword, which the tests expect to store or read the
 * user record under Config/UserPwd, and then log in through Login, which types into the dialog and
 * presses Return. A match with the user record is expected to give level 1 and one with the
 * service record level 2; a refusal keeps the level and shows the Refused box.
 */
#include "frmLogin.h"
#include "General.h"
#include "InstallSettings.h"
#include "PasswordDigest.h"
#include "Settings.h"
#include "WindowTestSupport.h"
#include "frmChPwd.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr const char* ServicePassword = "Serv1ce!";
constexpr const char* InitialPassword = "User-1";
// The exact box each refusal must produce, compared whole: text, title and no icon.
const RecordingPrompter::Box Refused{"Password not valid", "Access", Prompt::Icon::None};

// A fresh per-user settings file and the installation records of each test.
class Passwords : public ::testing::Test {
protected:
    // The two records are made once for the suite and reused by every case.
    static void SetUpTestSuite() {
        OffscreenApp();
        serviceRecord = PasswordDigest::MakeRecord(ServicePassword);
        initialRecord = PasswordDigest::MakeRecord(InitialPassword);
    }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Settings::SetFilePath(dir.filePath("valvepanel.conf"));
        // The third field of the installation records is left empty in every case.
        InstallSettings::Replace({serviceRecord, initialRecord, ""});
        Prompt::Install(&prompter);
        General::PwdLevel = 0;
    }
    void TearDown() override {
        // The dialog instance outlives each case, so it is hidden here; the settings path and the
        // login level are reset the same way.
        frmLogin::instance().hide();
        Prompt::Install(nullptr);
        InstallSettings::Replace({});
        Settings::SetFilePath(QString());
        General::PwdLevel = 0;
    }

    // Types the password into the shown login window and presses Enter.
    void Login(const QString& password) {
        frmLogin& w = frmLogin::instance();
        w.show();
        // The box is emptied first, because after a refusal the dialog keeps the typed text.
        w.txtPassword->clear();
        QTest::keyClicks(w.txtPassword, password);
        QTest::keyClick(w.txtPassword, Qt::Key_Return);
    }
    QString SettingsFileText() const {
        QFile f(Settings::FilePath());
        // Yields an empty text when the file cannot be opened, for example before anything has
        // been saved.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static inline std::string serviceRecord, initialRecord;
    QTemporaryDir dir;
    RecordingPrompter prompter;
};

TEST_F(Passwords, WindowShowsThePartsTexts) {
    frmLogin& w = frmLogin::instance();
    EXPECT_EQ(w.windowTitle(), "Login");
    EXPECT_EQ(w.lblLabels->text(), "&Password:");
    EXPECT_EQ(w.lblLabels->buddy(), w.txtPassword);
    EXPECT_EQ(w.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(
        w.txtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, w.txtPassword),
        '*');
    EXPECT_EQ(w.CmdOK->text(), "OK");
    EXPECT_TRUE(w.CmdOK->isDefault());
    EXPECT_EQ(w.CmdCancel->text(), "Abort");
}

TEST_F(Passwords, LevelFollowsTheRecordThePasswordMatches) {
    frmChPwd::InitPassword();
    struct Case {
        int16_t before;
        const char* typed;
        int16_t after;
        bool refused;
    };
    // Matching is exact: a change of case or a trailing blank is refused, and so is an empty text.
    // A valid login sets the level outright, so the user password at level 2 gives 1, while a
    // refused one leaves the level as it was (2 stays 2).
    const Case cases[] = {
        {0, InitialPassword, 1, false}, {0, ServicePassword, 2, false},
        {1, ServicePassword, 2, false}, {2, InitialPassword, 1, false},
        {2, "wrong", 2, true},          {0, "user-1", 0, true},
        {0, "USER-1", 0, true},         {1, "", 1, true},
        {0, "User-1 ", 0, true},
    };
    for (const Case& c : cases) {
        General::PwdLevel = c.before;
        prompter.boxes.clear();
        Login(c.typed);
        frmLogin& w = frmLogin::instance();
        EXPECT_EQ(General::PwdLevel, c.after) << c.typed;
        // A refused attempt keeps the dialog open with the typed text selected for retyping; an
        // accepted one hides it and empties the box.
        if (c.refused) {
            EXPECT_EQ(prompter.boxes, std::vector{Refused}) << c.typed;
            EXPECT_TRUE(w.isVisible()) << c.typed;
            EXPECT_EQ(w.txtPassword->selectedText(), QString(c.typed)) << c.typed;
        } else {
            EXPECT_TRUE(prompter.boxes.empty()) << c.typed;
            EXPECT_FALSE(w.isVisible()) << c.typed;
            EXPECT_EQ(w.txtPassword->text(), "") << c.typed;
        }
    }
}

TEST_F(Passwords, RefusedPasswordLeavesTheFocusInTheBoxWithItsTextSelected) {
    frmChPwd::InitPassword();
    frmLogin& w = frmLogin::instance();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.txtPassword->hasFocus()); // on activation
    QTest::keyClicks(w.txtPassword, "wrong");
    // Focus is moved to OK and OK is clicked with the mouse, so the refusal itself must return the
    // focus to the box and select its text.
    w.CmdOK->setFocus();
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    EXPECT_EQ(prompter.boxes, std::vector{Refused});
    EXPECT_TRUE(w.txtPassword->hasFocus());
    EXPECT_EQ(w.txtPassword->selectedText(), "wrong");
}

TEST_F(Passwords, OneTextForBothRecordsGivesLevelOne) {
    // The service password then matches both the stored user record and the service record; the
    // expected level is 1, so a match with the user record takes precedence.
    InstallSettings::Replace({serviceRecord, serviceRecord, ""});
    frmChPwd::InitPassword();
    Login(ServicePassword);
    EXPECT_EQ(General::PwdLevel, 1);
}

TEST_F(Passwords, AbortLogsOutAndEmptiesTheBox) {
    frmChPwd::InitPassword();
    frmLogin& w = frmLogin::instance();
    // The Abort button, Escape and closing the window must each log out from level 2 to 0, hide
    // the dialog, empty the box and show no message.
    for (const auto& abort : std::vector<std::function<void()>>{
             [&] { QTest::mouseClick(w.CmdCancel, Qt::LeftButton); },
             [&] { QTest::keyClick(w.txtPassword, Qt::Key_Escape); },
             [&] { w.close(); },
         }) {
        General::PwdLevel = 2;
        w.show();
        QTest::keyClicks(w.txtPassword, "half typed");
        abort();
        EXPECT_EQ(General::PwdLevel, 0);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.txtPassword->text(), "");
    }
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(Passwords, MissingOrMalformedInstallationRecordsMatchNothing) {
    // cut is the service record without its last four characters. Each bad record (empty, the
    // clear password itself, truncated, the bare prefix) is tried against an empty text, the
    // service password and the record's own text, and all of them must be refused.
    const std::string cut = serviceRecord.substr(0, serviceRecord.size() - 4);
    for (const std::string& bad :
         {std::string(), std::string(ServicePassword), cut, std::string("$argon2id$")}) {
        InstallSettings::Replace({bad, bad, ""});
        frmChPwd::InitPassword();
        for (const std::string& typed : {std::string(), std::string(ServicePassword), bad}) {
            General::PwdLevel = 0;
            prompter.boxes.clear();
            Login(QString::fromStdString(typed));
            EXPECT_EQ(General::PwdLevel, 0) << "record '" << bad << "' typed '" << typed << "'";
            EXPECT_EQ(prompter.boxes, std::vector{Refused});
        }
        // Nothing unusable is copied into the user's settings.
        EXPECT_EQ(Settings::GetSetting("Config", "UserPwd"), "") << bad;
    }
}

TEST_F(Passwords, FirstStartStoresTheInitialRecordAndLaterStartsReadTheStoredOne) {
    frmChPwd::InitPassword();
    // The first start copies the initial record into the settings and into General::UserPassword;
    // the file must never hold the clear password.
    EXPECT_EQ(Settings::GetSetting("Config", "UserPwd").toStdString(), initialRecord);
    EXPECT_EQ(General::UserPassword, initialRecord);
    EXPECT_FALSE(SettingsFileText().contains(InitialPassword));

    // A new initial password of the installation does not replace the user's.
    InstallSettings::Replace({serviceRecord, PasswordDigest::MakeRecord("Other"), ""});
    // The stored user record wins over the new installation record, so the old initial password
    // still gives level 1.
    frmChPwd::InitPassword();
    Login(InitialPassword);
    EXPECT_EQ(General::PwdLevel, 1);
}

TEST_F(Passwords, ClearTextFromAnEarlierInstallationIsReplacedByItsRecord) {
    // A stored value without the record prefix is taken as clear text; it holds a comma and an
    // equals sign, and all of it must become the new record, with no clear text left in the file.
    Settings::SaveSetting("Config", "UserPwd", "old,Secret=1");
    frmChPwd::InitPassword();
    const QString stored = Settings::GetSetting("Config", "UserPwd");
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_TRUE(PasswordDigest::Matches("old,Secret=1", stored.toStdString()));
    EXPECT_FALSE(SettingsFileText().contains("Secret")) << SettingsFileText().toStdString();
    Login("old,Secret=1");
    EXPECT_EQ(General::PwdLevel, 1);
}

TEST_F(Passwords, MalformedStoredRecordIsNotTakenForClearText) {
    // A value that has the record prefix but is malformed is kept as stored and never hashed as
    // clear text; it matches nothing, not even its own text or the initial password.
    Settings::SaveSetting("Config", "UserPwd", "$argon2id$broken");
    frmChPwd::InitPassword();
    EXPECT_EQ(Settings::GetSetting("Config", "UserPwd"), "$argon2id$broken");
    for (const char* typed : {"$argon2id$broken", "", InitialPassword}) {
        Login(typed);
        EXPECT_EQ(General::PwdLevel, 0) << typed;
    }
}

// A record printed by valvepanel-passwd and pasted into the file, unquoted.
TEST_F(Passwords, UserRecordWrittenIntoTheSettingsByHandIsKept) {
    const std::string record = PasswordDigest::MakeRecord("By-Hand-3");
    {
        QFile f(Settings::FilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The raw line goes straight into the file, unquoted, the way a record pasted by hand
        // would appear.
        f.write(QByteArray("[Config]\nUserPwd=") + record.c_str() + "\n");
    }
    frmChPwd::InitPassword();
    // The user record from the file replaces the initial one, so the initial password is refused
    // and only the new password gives level 1.
    EXPECT_EQ(General::UserPassword, record);
    Login(InitialPassword);
    EXPECT_EQ(General::PwdLevel, 0);
    // The dialog is hidden after the refusal before the next login attempt.
    frmLogin::instance().hide();
    Login("By-Hand-3");
    EXPECT_EQ(General::PwdLevel, 1);
}

TEST_F(Passwords, SavedUserRecordIsWhatTheNextStartReads) {
    General::UserPassword = PasswordDigest::MakeRecord("Changed-2");
    // The file saved here must hold only the record, and the next InitPassword reads it back, so
    // the changed password gives level 1.
    frmChPwd::SalvaUserPassword();
    EXPECT_FALSE(SettingsFileText().contains("Changed-2"));
    frmChPwd::InitPassword();
    Login("Changed-2");
    EXPECT_EQ(General::PwdLevel, 1);
}

} // namespace
