#include "SingleWindow.h"

#include <vector>

namespace SingleWindows {

namespace {

std::vector<QPointer<QWidget>>& created() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

} // namespace

void Keep(QWidget* window) {
    created().emplace_back(window);
}

void DeleteAll() {
    // Deleting a window deletes the windows it owns: each pointer is looked at
    // when its turn comes.
    std::vector<QPointer<QWidget>> windows = std::move(created());
    created().clear();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        delete window->data();
}

} // namespace SingleWindows
