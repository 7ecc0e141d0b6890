#include "PassProgress.h"

#include "AlertDialog.h"
#include "TrendFilesHistory.h"

#include <QApplication>
#include <QProgressDialog>

#include <optional>

namespace PassProgress {

namespace {

// The busy pointer while a pass runs; an arrow with it, so that "Cancel"
// still looks like something to click.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Progress counted in pieces, so that every piece moves the bar and lets
// the window events run.
int Pieces(int64_t bytes) {
    return int(bytes / int64_t(TrendFiles::HistoryPass::PieceBytes));
}

} // namespace

bool Run(QWidget* window, const QString& activity, TrendFiles::HistoryPass& pass) {
    const BusyPointer busy;
    // Ends after the dialog has gone: the window is the active one again.
    std::optional<ModalOver> over;
    std::optional<QProgressDialog> progress;
    if (pass.Error().isEmpty() && pass.BytesTotal() > int64_t(TrendFiles::HistoryPass::PieceBytes)) {
        progress.emplace(activity, QStringLiteral("Cancel"), 0, Pieces(pass.BytesTotal()) + 1, window);
        progress->setWindowTitle(window->windowTitle());
        // Centred over the window, whose own it is.
        over.emplace(*progress, window);
        // Modal: nothing else in the window starts while the pass runs.
        progress->setWindowModality(Qt::WindowModal);
        progress->setAutoReset(false);
        progress->setAutoClose(false);
        progress->show();
    }
    while (pass.Step()) {
        if (!progress) continue;
        progress->setValue(Pieces(pass.BytesRead()));
        // The window stays drawn, and a click on "Cancel" is heard.
        QCoreApplication::processEvents();
        if (progress->wasCanceled()) return false;
    }
    return true;
}

} // namespace PassProgress
