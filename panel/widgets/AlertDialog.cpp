/*
 * Builds the panel's alert and confirm windows. ShownText converts model text for display, and
 * MakeMessageLabel with SetMessageText size the message label. BelongTo and ModalOver tie a
 * parentless dialog to the window that asked, and give the activation back when the dialog ends.
 * AlertDialog lays out the picture, the text column and a right-aligned button row. ConfirmDialog
 * adds the two answer buttons and makes every way out except the confirming button record a
 * refusal.
 */
#include "AlertDialog.h"

#include "OnScreen.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWindow>

#include <algorithm>

// Only the two-character pairs are replaced, so "a\n\rb" and "a\r\nb" both become "a\nb", while a
// lone "\r" is left as it is.
QString ShownText(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

namespace {

// The property under which MakeMessageLabel keeps the designed width, because SetMessageText later
// overwrites the live minimum width and still needs the designed one as its lower bound.
const char* const DesignedWidth = "designedMinimumWidth";
// Wider than this, a message line is wrapped.
constexpr int MaxMessageWidth = 560;

} // namespace

void MakeMessageLabel(QLabel* label, int minimumWidth) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setProperty(DesignedWidth, minimumWidth);
    label->setMinimumWidth(minimumWidth);
}

void SetMessageText(QLabel* label, const QString& text) {
    label->setText(text);
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The label's frame and margins, and a pixel of room against rounding.
    const int needed = widest + 2 * (label->margin() + label->frameWidth()) + 1;
    // For example, with a designed width of 300, no margin or frame and a widest line of 420
    // pixels, the minimum becomes 421. A 700-pixel line gets only 560, and word wrap breaks that
    // line.
    label->setMinimumWidth(std::clamp(needed, label->property(DesignedWidth).toInt(), MaxMessageWidth));
}

void BelongTo(QDialog& dialog, QWidget* owner) {
    if (owner == nullptr || dialog.parentWidget() != nullptr) return;
    // winId() forces the native window to exist, so windowHandle() is not null for either the
    // dialog or the owner's top-level window.
    dialog.winId(); // its window handle
    QWidget* ownerWindow = owner->window();
    ownerWindow->winId();
    dialog.windowHandle()->setTransientParent(ownerWindow->windowHandle());
}

// The active window is read here, before the dialog is shown, so it is the window that was in use
// when the dialog was asked for. QPointer turns null if that window is deleted.
ModalOver::ModalOver(QDialog& dialog, QWidget* asker) : back_(QApplication::activeWindow()), asker_(asker) {
    OnScreen::CentreOnOpening(&dialog);
    BelongTo(dialog, asker);
}

ModalOver::~ModalOver() {
    // The window active before may have gone meanwhile (the wait window that
    // the result window replaces).
    QWidget* back = back_ && back_->isVisible() ? back_.data() : asker_.data();
    if (back == nullptr || !back->isVisible()) return;
    back->raise();
    back->activateWindow();
}

AlertDialog::AlertDialog() {
    setWindowTitle("Alert");
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    setWindowIcon(warning);
    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    // One warning icon serves both as the window icon and as the picture, drawn at the style's
    // message-box icon size.
    picture->setPixmap(warning.pixmap(side, side));
    picture->setAlignment(Qt::AlignTop);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    texts_ = new QVBoxLayout;
    // The leading stretch in the button row pushes the buttons to the right, and stretch factor 1
    // gives the text column all the spare width beside the picture.
    top->addLayout(texts_, 1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons_);
}

QLabel* AlertDialog::AddText(const char* name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    texts_->addWidget(label);
    return label;
}

QPushButton* AlertDialog::AddButton(const char* name, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    buttons_->addWidget(button);
    return button;
}

void ConfirmDialog::reject() {
    // Esc and the close box come through reject(), so they end the same way as the refusing
    // button, with Answer false.
    Refuse();
}

std::pair<QPushButton*, QPushButton*> ConfirmDialog::AddAnswerButtons(const char* confirmName,
                                                                      const QString& confirmText,
                                                                      const char* refuseName,
                                                                      const QString& refuseText) {
    QPushButton* confirm = AddButton(confirmName, confirmText);
    refuse_ = AddButton(refuseName, refuseText);
    // Being the default button, the refusing button is what Enter presses.
    refuse_->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &ConfirmDialog::Confirm);
    connect(refuse_, &QPushButton::clicked, this, &ConfirmDialog::Refuse);
    return {confirm, refuse_};
}

void ConfirmDialog::Confirm() {
    Answer = true;
    done(Accepted);
}

void ConfirmDialog::Refuse() {
    Answer = false;
    done(Rejected);
}

void ConfirmDialog::showEvent(QShowEvent* event) {
    // Reset on every showing so that a confirmation from an earlier showing never carries over.
    Answer = false;
    if (refuse_) refuse_->setFocus();
    QDialog::showEvent(event);
}
