#pragma once

#include "Prompt.h"

#include <QPointer>
#include <QWidget>

// The prompts of the code below the windows, shown with the panel's windows:
// message boxes, the wait window FrmWait and the result window frmOK. The
// start-up installs one with Prompt::Install. Boxes and the result window
// belong to the window that asked; the wait window belongs to the main window.
class QtPrompter : public Prompt::Prompter {
public:
    explicit QtPrompter(QWidget* mainWindow = nullptr);
    ~QtPrompter() override;
    QtPrompter(const QtPrompter&) = delete;
    QtPrompter& operator=(const QtPrompter&) = delete;

    void ShowMessage(const std::string& text, const std::string& title, Prompt::Icon icon) override;
    Prompt::Answer AskYesNoCancel(const std::string& text, const std::string& title,
                                  Prompt::Icon icon) override;
    void ShowWait(const std::string& activity) override;
    void SetWaitProgress(float percent) override;
    bool WaitAbortRequested() override;
    void HideWait() override;
    void ShowResult(const std::string& text, bool autoClose) override;

private:
    QWidget* Asker() const;

    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> waitOwner_;
    QPointer<QWidget> lastActive_;
    QMetaObject::Connection activations_;
    bool waitShownLast_ = false;
};
