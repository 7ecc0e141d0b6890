/*
 * A read-only line edit that signals left-button double-clicks after QLineEdit has handled them.
 */
#include "ParamBox.h"

#include <QMouseEvent>

ParamBox::ParamBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
}

void ParamBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
