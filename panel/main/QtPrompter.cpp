#include "QtPrompter.h"

#include "AlertDialog.h"
#include "FrmWait.h"
#include "frmOK.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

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

} // namespace

QtPrompter::QtPrompter(QWidget* mainWindow) : mainWindow_(mainWindow) {}

void QtPrompter::ShowMessage(const std::string& text, const std::string& title, Prompt::Icon icon) {
    QMessageBox box(boxIcon(icon), boxTitle(title), ShownText(text), QMessageBox::Ok, mainWindow_);
    box.exec();
}

Prompt::Answer QtPrompter::AskYesNoCancel(const std::string& text, const std::string& title,
                                          Prompt::Icon icon) {
    QMessageBox box(boxIcon(icon), boxTitle(title), ShownText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, mainWindow_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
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
    SetMessageText(wait.lblAttivita, ShownText(activity));
    wait.AbortRequested = false;
    wait.adjustSize();
    if (mainWindow_ && mainWindow_->isVisible()) {
        const QRect main = mainWindow_->frameGeometry();
        wait.move(main.left() + main.width() / 2 - wait.width() / 2,
                  main.top() + main.height() / 2 - wait.height() / 2);
    }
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
    SetMessageText(result.LblStato, ShownText(text));
    result.AutoClose = autoClose;
    if (waitShownLast_) {
        FrmWait& wait = FrmWait::instance();
        result.setGeometry(wait.geometry());
        wait.hide();
        waitShownLast_ = false;
    }
    result.exec();
}
