#include "LinkControls.h"

#include "FormState.h"
#include "LongOperation.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    QPointer<QObject> Control;
    bool Held = false; // taken away by the running operation
    // What the control had when the operation took it, and gets back.
    bool Enabled = true;
    QString ToolTip;
};

std::vector<Entry> entries;

// A widget's own state, not the one it takes from a disabled parent: giving
// back the shown state would leave it disabled for good.
bool ownEnabled(const QObject* control) {
    if (const auto* widget = qobject_cast<const QWidget*>(control))
        return !widget->testAttribute(Qt::WA_ForceDisabled);
    if (const auto* action = qobject_cast<const QAction*>(control)) return action->isEnabled();
    return false;
}

void setEnabled(QObject* control, bool enabled) {
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setEnabled(enabled);
}

void setState(QObject* control, bool enabled, const QString& toolTip) {
    setEnabled(control, enabled);
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setToolTip(toolTip);
    else if (auto* action = qobject_cast<QAction*>(control))
        // An entry without a tooltip of its own reads its text as one: given
        // back so, it would show its text in a menu that shows tooltips.
        action->setToolTip(toolTip == action->iconText() ? QString() : toolTip);
}

QString toolTipOf(const QObject* control) {
    if (const auto* widget = qobject_cast<const QWidget*>(control)) return widget->toolTip();
    if (const auto* action = qobject_cast<const QAction*>(control)) return action->toolTip();
    return {};
}

Entry* find(const QObject* control) {
    const auto it = std::ranges::find_if(entries, [control](const Entry& e) { return e.Control == control; });
    return it == entries.end() ? nullptr : &*it;
}

// At the operation's end the rules run again: what the device answered
// meanwhile (a service state, a calibration) decides the controls' state.
void operationChanged() {
    LinkControls::Apply();
    if (!LongOperation::Running()) DataDef::AggiornaStatoControlli();
}

void add(QObject* control) {
    static const bool listening = [] {
        LongOperation::SetListener(operationChanged);
        return true;
    }();
    (void)listening;
    std::erase_if(entries, [](const Entry& e) { return e.Control.isNull(); });
    if (control == nullptr || find(control) != nullptr) return;
    entries.push_back({control, false, true, {}});
    // A window opened during the operation (its controls made then) waits for it too.
    if (LongOperation::Running()) LinkControls::Apply();
}

// The tooltip of a control taken away by the running operation.
QString busyText() {
    return QStringLiteral("%1 running: available again when it ends")
        .arg(QString::fromStdString(LongOperation::Name()));
}

} // namespace

namespace LinkControls {

void Add(QWidget* control) {
    add(control);
}

void Add(QAction* action) {
    add(action);
}

void Add(const ControlArrayBase& array) {
    for (const int index : array.Indices())
        add(array.Widget(index));
}

bool Uses(const QObject* control) {
    return control != nullptr && find(control) != nullptr;
}

void Apply() {
    const bool busy = LongOperation::Running();
    for (Entry& e : entries) {
        if (e.Control.isNull()) continue;
        if (busy) {
            if (!e.Held) e = {e.Control, true, ownEnabled(e.Control), toolTipOf(e.Control)};
            setState(e.Control, false, busyText());
        } else if (e.Held) {
            setState(e.Control, e.Enabled, e.ToolTip);
            e.Held = false;
        }
    }
}

void SetEnabled(QObject* control, bool enabled) {
    if (Entry* e = find(control); e != nullptr && e->Held)
        e->Enabled = enabled;
    else
        setEnabled(control, enabled);
}

} // namespace LinkControls
