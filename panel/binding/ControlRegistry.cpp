/*
 * Keeps, per window, a table that holds a control array or a single control for each family, plus
 * the window's layout, rules, factory and opener callbacks. Windows fill their table with Register
 * and clear it with Forget. Find runs the factory of a window that hasn't registered yet, so the
 * first lookup creates it.
 */
#include "ControlRegistry.h"

#include <array>

// Controls at 0 and 3 give {0, 3}; the null gaps left by Put are skipped.
std::vector<int> ControlArrayBase::Indices() const {
    std::vector<int> indices;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] != nullptr) indices.push_back(static_cast<int>(i));
    return indices;
}

// A negative index is ignored; one past the end grows the vector with null gaps. For an array
// named "CkT", index 7 gives the object name "CkT_7".
void ControlArrayBase::Put(int index, QWidget* widget) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= items_.size()) items_.resize(static_cast<std::size_t>(index) + 1);
    items_[static_cast<std::size_t>(index)] = widget;
    widget->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name_)).arg(index));
}

namespace ControlRegistry {

namespace {

constexpr auto WindowCount = static_cast<std::size_t>(Window::Count);
constexpr auto FamilyCount = static_cast<std::size_t>(Family::Count);

// One entry per (window, family): a control array or a single control.
struct Entry {
    const ControlArrayBase* Array = nullptr;
    QWidget* Single = nullptr;
};

struct WindowEntries {
    std::array<Entry, FamilyCount> Families{};
    bool Registered = false;
    bool Creating = false;
    std::function<void()> LayOut;
    std::function<void()> Rules;
    std::function<void()> Factory;
    std::function<void(int16_t)> Opener;
};

std::array<WindowEntries, WindowCount>& windows() {
    static std::array<WindowEntries, WindowCount> all;
    return all;
}

WindowEntries& entriesOf(Window window) {
    return windows()[static_cast<std::size_t>(window)];
}

} // namespace

// Replaces any earlier entry for the family. Only the array's address is kept, so the array must
// stay alive until Forget.
void Register(Window window, Family family, const ControlArrayBase& array) {
    WindowEntries& entries = entriesOf(window);
    entries.Families[static_cast<std::size_t>(family)] = {&array, nullptr};
    entries.Registered = true;
}

void Register(Window window, Family family, QWidget* control) {
    WindowEntries& entries = entriesOf(window);
    entries.Families[static_cast<std::size_t>(family)] = {nullptr, control};
    entries.Registered = true;
}

void SetLayOut(Window window, std::function<void()> layOut) {
    entriesOf(window).LayOut = std::move(layOut);
}

void SetRules(Window window, std::function<void()> rules) {
    entriesOf(window).Rules = std::move(rules);
}

// The factory and opener stay, so a window destroyed and then looked up again is created anew.
void Forget(Window window) {
    WindowEntries& entries = entriesOf(window);
    entries.Families = {};
    entries.Registered = false;
    entries.LayOut = nullptr;
    entries.Rules = nullptr;
}

void SetFactory(Window window, std::function<void()> factory) {
    entriesOf(window).Factory = std::move(factory);
}

void SetOpener(Window window, std::function<void(int16_t)> opener) {
    entriesOf(window).Opener = std::move(opener);
}

// True as soon as a hook is installed, even before the window has been created.
bool Exists(Window window) {
    const WindowEntries& entries = entriesOf(window);
    return entries.Registered || entries.Factory || entries.Opener;
}

void Open(Window window, int16_t index) {
    // A copy: opening may change the entries (a window created meanwhile).
    if (const std::function<void(int16_t)> opener = entriesOf(window).Opener) opener(index);
}

void RunLayOuts() {
    // Each callback is copied before it runs, as in Open, since it may change the entries.
    for (WindowEntries& entries : windows())
        if (const std::function<void()> layOut = entries.LayOut) layOut();
}

void RunRules() {
    for (WindowEntries& entries : windows())
        if (const std::function<void()> rules = entries.Rules) rules();
}

QWidget* Find(Window window, Family family, int index) {
    WindowEntries& entries = entriesOf(window);
    // Registered stops the factory once the window has put its controls here; Creating stops a
    // lookup made from inside the factory from running it again.
    if (!entries.Registered && entries.Factory && !entries.Creating) {
        // A window whose construction looks up its own controls must not be
        // created a second time.
        struct CreatingFlag {
            bool& Flag;
            explicit CreatingFlag(bool& flag) : Flag(flag) { Flag = true; }
            ~CreatingFlag() { Flag = false; }
        } creating(entries.Creating);
        entries.Factory();
    }
    const Entry& entry = entries.Families[static_cast<std::size_t>(family)];
    if (entry.Array != nullptr) return entry.Array->Widget(index);
    // A single control answers only index 0; any other index gives nullptr.
    return index == 0 ? entry.Single : nullptr;
}

} // namespace ControlRegistry
