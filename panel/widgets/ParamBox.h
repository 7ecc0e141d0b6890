#pragma once

#include <QLineEdit>

// A box that shows a device value and is edited through a dialog: read-only,
// and a double-click (only when enabled) asks for the editor.
class ParamBox : public QLineEdit {
    Q_OBJECT

public:
    explicit ParamBox(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
