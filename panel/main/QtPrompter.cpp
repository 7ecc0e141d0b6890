#include "QtPrompter.h"

#include "AlertDialog.h"
#include "FrmWait.h"
#include "frmOK.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWindow>

namespace {

QMessageBox::Icon boxIcon(Prompt::Icon icon) {
    switch (icon) {
    case Prompt::Icon::Information:
        return QMessageBox::Information;
    case Prompt::Icon::Exclamation:
        return QMessageBox::Warning;
    case Prompt::Icon::Critical:
        return QMessageBox::Critical;
    case Prompt::Icon::Question:
        return QMessageBox::Question;
    case Prompt::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box without a title of its own carries the program's name.
QString boxTitle(const std::string& title) {
    return title.empty() ? QApplication::applicationDisplayName() : ShownText(title);
}

// A box over the window it belongs to (its parent), which is on top again after it.
int execOver(QMessageBox& box) {
    const ModalOver over(box, box.parentWidget());
    return box.exec();
}

// The window itself when it is shown, else the nearest shown window it belongs
// to: a file dialog that has just closed may still count as the active window
// until the window system says otherwise.
QWidget* shownWindow(QWidget* window) {
    while (window != nullptr && !window->isVisible())
        window = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    return window;
}

} // namespace

// Between a dialog's closing and the next activation no window is active:
// the one active last tells whose handler runs.
QtPrompter::QtPrompter(QWidget* mainWindow) : mainWindow_(mainWindow) {
    activations_ = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [this](QWindow* focus) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (focus != nullptr && window->windowHandle() == focus) lastActive_ = window;
    });
}

QtPrompter::~QtPrompter() {
    QObject::disconnect(activations_);
}

// A box belongs to the window the user works in, a dialog of it when one is
// up: it opens over that window, and that window is the active one again when
// the box closes. A box parented to the main window would raise the main
// window over it. The wait window asks nothing: its box goes to the window
// that started the operation.
QWidget* QtPrompter::Asker() const {
    QWidget* asker = QApplication::activeModalWidget();
    if (asker == nullptr) asker = QApplication::activeWindow();
    if (asker == nullptr) asker = lastActive_;
    asker = shownWindow(asker);
    if (qobject_cast<FrmWait*>(asker) != nullptr) asker = shownWindow(waitOwner_);
    return asker != nullptr ? asker : mainWindow_.data();
}

void QtPrompter::ShowMessage(const std::string& text, const std::string& title, Prompt::Icon icon) {
    QMessageBox box(boxIcon(icon), boxTitle(title), ShownText(text), QMessageBox::Ok, Asker());
    execOver(box);
}

Prompt::Answer QtPrompter::AskYesNoCancel(const std::string& text, const std::string& title,
                                          Prompt::Icon icon) {
    QMessageBox box(boxIcon(icon), boxTitle(title), ShownText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Asker());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (execOver(box)) {
    case QMessageBox::Yes:
        return Prompt::Answer::Yes;
    case QMessageBox::No:
        return Prompt::Answer::No;
    default:
        return Prompt::Answer::Cancel;
    }
}

void QtPrompter::ShowWait(const std::string& activity) {
    FrmWait& wait = FrmWait::instance();
    if (!wait.isVisible()) waitOwner_ = Asker();
    SetMessageText(wait.lblAttivita, ShownText(activity));
    wait.AbortRequested = false;
    wait.adjustSize();
    // Owned by the main window, it stays over it when the user clicks there,
    // and opens centred over it.
    if (mainWindow_ && wait.parentWidget() != mainWindow_) wait.setParent(mainWindow_, wait.windowFlags());
    wait.show();
    waitShownLast_ = true;
}

void QtPrompter::SetWaitProgress(float percent) {
    FrmWait::instance().SetProgress(percent);
}

bool QtPrompter::WaitAbortRequested() {
    return FrmWait::instance().AbortRequested;
}

void QtPrompter::HideWait() {
    FrmWait::instance().hide();
}

// In the place of the wait window, when the result ends a long operation.
void QtPrompter::ShowResult(const std::string& text, bool autoClose) {
    frmOK& result = frmOK::instance();
    QWidget* const asker = Asker();
    SetMessageText(result.LblStato, ShownText(text));
    result.AutoClose = autoClose;
    if (waitShownLast_) {
        FrmWait& wait = FrmWait::instance();
        result.setGeometry(wait.geometry());
        wait.hide();
        waitShownLast_ = false;
    }
    const ModalOver over(result, asker);
    result.exec();
}
