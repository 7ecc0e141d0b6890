#pragma once

#include <QString>

class QWidget;

namespace TrendFiles {
class HistoryPass;
}

// A pass over a history file run to its end from the window that asked for
// it. A file of more than one piece shows a progress dialog with "Cancel",
// modal over that window and centred over it, which stays drawn while the
// pass runs and is the active window again after it; a small file is done
// before a dialog could be read.
namespace PassProgress {

// True when the pass ended (done, or failed: see its Error()); false when
// the user cancelled it, and the pass should be destroyed unused.
bool Run(QWidget* window, const QString& activity, TrendFiles::HistoryPass& pass);

} // namespace PassProgress
