/*
 * Builds unparented widgets for the windows: labels that show their text literally, and named tool
 * buttons with a standard style icon, tooltip and keyboard focus.
 */
#include "FormControls.h"

#include <QLabel>
#include <QToolButton>

namespace FormControls {

QLabel* PlainLabel(const QString& text) {
    auto* label = new QLabel(text);
    // Plain text keeps markup-like text from being shown as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QToolButton* PictureButton(QWidget* window, QStyle::StandardPixmap picture, const char* name,
                           const char* tip) {
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setIcon(window->style()->standardIcon(picture));
    b->setIconSize({32, 32});
    b->setToolTip(QLatin1String(tip));
    b->setMinimumSize(63, 37);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace FormControls
