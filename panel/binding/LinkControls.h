#pragma once

#include "ControlRegistry.h"

class QAction;
class QObject;
class QWidget;

// The controls that use the device link (a write, a command, a read, a window
// that reads the device when it opens), and those that open a modal dialog,
// which would hold a long operation up until it closed, as each window
// declares them in its registry. While a long operation runs (LongOperation)
// they are disabled and their tooltip says what runs; when it ends they take
// back the state they had and the form-state rules run again, so they end as
// the rules have them. Every other control acts at once during the operation.
namespace LinkControls {

void Add(QWidget* control);
void Add(QAction* action);
void Add(const ControlArrayBase& array);

// Whether control was declared as using the link.
bool Uses(const QObject* control);

// Puts the controls in the state the running operation (or none) gives. The
// form-state rules end with it, since a run of theirs during the operation
// would give the controls back.
void Apply();

// For the code that enables a link control outside the rules (the HART poll
// button, the Modbus download button): during a long operation the state is
// kept for its end, otherwise it is set at once.
void SetEnabled(QObject* control, bool enabled);

} // namespace LinkControls
