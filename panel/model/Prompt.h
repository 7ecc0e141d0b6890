#pragma once

#include <string>

// How the code below the windows talks to the user. The windows install their
// prompter at start-up; tests install a recording fake. With none installed a
// message goes to the standard error stream.
namespace Prompt {

enum class Icon { None, Information, Exclamation, Critical, Question };

class Prompter {
public:
    virtual ~Prompter() = default;
    // A modal message box with an OK button; returns when the user closes it.
    virtual void ShowMessage(const std::string& text, const std::string& title, Icon icon) = 0;
};

// Installs the prompter; nullptr removes it. The caller keeps ownership and
// must remove the prompter before destroying it.
void Install(Prompter* prompter);

void ShowMessage(const std::string& text, const std::string& title, Icon icon);

} // namespace Prompt
