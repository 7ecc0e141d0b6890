// What the tests of the parameter file, the report and the file mode share:
// a fresh main window and device image per case, a recording prompter, a
// log file and a folder of the case's own, and the hand-written fixtures.
#pragma once

#include "WindowTestSupport.h"

#include "DataDef.h"
#include "General.h"
#include "ImageBinding.h"
#include "ParFile.h"
#include "RunState.h"
#include "Settings.h"
#include "StartupHooks.h"
#include "Util.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The hand-written files beside the tests, wherever the tests run from.
inline QString Fixture(const char* name) {
    return QDir(QStringLiteral(MAIN_FIXTURES)).filePath(QLatin1String(name));
}

class FilesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenApp();
        Settings::SetFilePath(Path("valvepanel.conf"));
        Util::SetLogFilePath(Path("valvepanel_orvan.log").toStdString());
        DataDef::InitDataDef();
        ResetRunState();
        Prompt::Install(&prompter);
        ImageBinding::Install();
        StartupHooks::InstallWindows();
        window_ = &frmMain::instance();
    }
    void TearDown() override {
        StartupHooks::Uninstall();
        SingleWindows::DeleteAll();
        ResetRunState();
        Util::SetLogFilePath({});
        Settings::SetFilePath(QString());
    }

    frmMain& W() { return *window_; }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    RecordingPrompter prompter;

private:
    QTemporaryDir dir_;
    frmMain* window_ = nullptr;
};

// Runs start, which opens modal windows one after another (a window may open
// the next from inside its own answer), and answers each newly active modal
// window with the next act, outside the poll that found it. A modal window
// already up before start (the one whose menu starts it) is not answered.
inline void AnswerModals(const std::function<void()>& start,
                         std::vector<std::function<void(QWidget*)>> acts) {
    QTimer poll;
    poll.setInterval(5);
    std::size_t next = 0;
    std::vector<QPointer<QWidget>> before;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isModal()) before.emplace_back(window);
    // Watched, not just remembered: the next window may take the address of
    // one that has gone.
    QPointer<QWidget> answered;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == answered || next >= acts.size()) return;
        if (std::find(before.begin(), before.end(), modal) != before.end()) return;
        answered = modal;
        QTimer::singleShot(0, modal, [modal, act = acts[next++]] { act(modal); });
    });
    poll.start();
    start();
    EXPECT_EQ(next, acts.size()) << "fewer modal windows opened than answers given";
}

// The user goes to the file's folder in the dialog, types its name and accepts.
inline auto Choose(const QString& path) {
    return [path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->setDirectory(QFileInfo(path).path());
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(files, "accept");
    };
}

// The user reads a question box, kept in text and title, and clicks button.
inline auto Answer(QMessageBox::StandardButton button, std::string& text, std::string& title) {
    return [button, &text, &title](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text().toStdString();
        title = box->windowTitle().toStdString();
        box->button(button)->click();
    };
}

inline void Cancel(QWidget* dialog) {
    qobject_cast<QDialog*>(dialog)->reject();
}
