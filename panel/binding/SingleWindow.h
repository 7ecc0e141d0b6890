#pragma once

#include <QPointer>
#include <QWidget>

// The panel's windows have one instance each, created hidden on first use
// and kept for the whole run: closing a window hides it. A window class
// derives from SingleWindow of itself and lets it reach its constructor:
//
//     class FrmDiagno : public QDialog, public SingleWindow<FrmDiagno> {
//         friend SingleWindow;
//         FrmDiagno();
//     ...
//
// and FrmDiagno::instance() is the one window.
template <class Window> class SingleWindow {
public:
    static Window& instance();

protected:
    SingleWindow() = default;
};

namespace SingleWindows {

// Every window created through instance() is kept here.
void Keep(QWidget* window);

// Deletes every single-instance window the panel has created, the newest
// first; the next instance() of each creates it anew. Tests start each case
// from fresh windows with it.
void DeleteAll();

} // namespace SingleWindows

template <class Window> Window& SingleWindow<Window>::instance() {
    static QPointer<Window> window;
    if (window.isNull()) {
        window = new Window;
        SingleWindows::Keep(window);
    }
    return *window;
}
