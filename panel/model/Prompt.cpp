/*
 * Routes every prompt through one Prompter: the installed one, or else a built-in console prompter
 * whose only override prints "title: text" to standard error. Each free function looks up the
 * current prompter on each call, so an Install takes effect at the next prompt.
 */
#include "Prompt.h"

#include <cstdio>

namespace Prompt {

namespace {
// Not owned. Install sets it, and setting nullptr falls back to the console prompter.
Prompter* installed = nullptr;

// Without windows every prompt falls back to what the base class does.
Prompter& current() {
    struct Console : Prompter {
        void ShowMessage(const std::string& text, const std::string& title, Icon) override {
            std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        }
    };
    // A function-local static, built on first use, so the fallback exists even before anything is
    // installed.
    static Console console;
    return installed ? *installed : console;
}
} // namespace

Answer Prompter::AskYesNoCancel(const std::string& text, const std::string& title, Icon icon) {
    ShowMessage(text, title, icon);
    // The question goes out through the virtual ShowMessage as a plain OK box, so the user sees it
    // but cannot answer; Cancel is what a closed box answers.
    return Answer::Cancel;
}

void Prompter::ShowWait(const std::string&) {}
void Prompter::SetWaitProgress(float) {}
bool Prompter::WaitAbortRequested() {
    return false;
}
void Prompter::HideWait() {}

void Prompter::ShowResult(const std::string& text, bool) {
    // autoClose is dropped here: the result becomes an untitled OK box with no icon.
    ShowMessage(text, "", Icon::None);
}

void Install(Prompter* prompter) {
    installed = prompter;
}

void ShowMessage(const std::string& text, const std::string& title, Icon icon) {
    current().ShowMessage(text, title, icon);
}

Answer AskYesNoCancel(const std::string& text, const std::string& title, Icon icon) {
    return current().AskYesNoCancel(text, title, icon);
}

void ShowWait(const std::string& activity) {
    current().ShowWait(activity);
}

void SetWaitProgress(float percent) {
    current().SetWaitProgress(percent);
}

bool WaitAbortRequested() {
    return current().WaitAbortRequested();
}

void HideWait() {
    current().HideWait();
}

void ShowResult(const std::string& text, bool autoClose) {
    current().ShowResult(text, autoClose);
}

} // namespace Prompt
