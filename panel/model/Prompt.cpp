#include "Prompt.h"

#include <cstdio>

namespace Prompt {

namespace {
Prompter* installed = nullptr;
}

void Install(Prompter* prompter) {
    installed = prompter;
}

void ShowMessage(const std::string& text, const std::string& title, Icon icon) {
    if (installed)
        installed->ShowMessage(text, title, icon);
    else
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

} // namespace Prompt
