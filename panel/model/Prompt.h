#pragma once

#include <string>

// How the code below the windows talks to the user. The windows install their
// prompter at start-up; tests install a recording fake. With none installed a
// message goes to the standard error stream, a question is answered Cancel and
// no wait window is shown.
namespace Prompt {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Answer { Yes, No, Cancel };

class Prompter {
public:
    virtual ~Prompter() = default;
    // A modal message box with an OK button; returns when the user closes it.
    virtual void ShowMessage(const std::string& text, const std::string& title, Icon icon) = 0;

    // A modal message box with Yes, No and Cancel buttons; closing it answers Cancel.
    virtual Answer AskYesNoCancel(const std::string& text, const std::string& title, Icon icon);

    // The wait window FrmWait, shown modeless and centred on the main window
    // with the activity in lblAttivita and FrmWait.AbortRequested cleared; its
    // Abort button sets AbortRequested and hides it. A long operation sets the
    // bar (percent, fractions kept), tests AbortRequested between exchanges and
    // lets window events run so that Abort is seen.
    virtual void ShowWait(const std::string& activity);
    virtual void SetWaitProgress(float percent);
    virtual bool WaitAbortRequested();
    virtual void HideWait();

    // The result window frmOK: LblStato shows the text; with autoClose it
    // closes itself after its countdown. Shown modal in the place of the wait
    // window when one was shown last.
    virtual void ShowResult(const std::string& text, bool autoClose);
};

// Installs the prompter; nullptr removes it. The caller keeps ownership and
// must remove the prompter before destroying it.
void Install(Prompter* prompter);

void ShowMessage(const std::string& text, const std::string& title, Icon icon);
Answer AskYesNoCancel(const std::string& text, const std::string& title, Icon icon);
void ShowWait(const std::string& activity);
void SetWaitProgress(float percent);
bool WaitAbortRequested();
void HideWait();
void ShowResult(const std::string& text, bool autoClose);

} // namespace Prompt
