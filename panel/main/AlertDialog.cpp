/*
 * Builds the shared look of the alert windows: a warning picture beside a column of texts, above a
 * row of buttons pushed to the right. ConfirmDialog adds a confirm button and a refuse button, and
 * each one sets Answer and then closes the dialog. The refuse button is the default and takes
 * focus on every show, so Enter, Esc and the close box all answer no.
 */
#include "AlertDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

QString ShownText(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Both orders of a carriage-return and line-feed pair collapse to a single line break; a lone
    // carriage return is left as it is.
    s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

void MakeMessageLabel(QLabel* label) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

AlertDialog::AlertDialog() {
    setWindowTitle("Alert");
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    setWindowIcon(warning);
    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    // The picture is sized to the style's message-box icon size, in both width and height.
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(warning.pixmap(side, side));
    picture->setAlignment(Qt::AlignTop);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    // Stretch factor 1 gives the spare width to the texts, so they widen with the dialog while the
    // picture keeps its size.
    texts_ = new QVBoxLayout;
    top->addLayout(texts_, 1);
    buttons_ = new QHBoxLayout;
    // The stretch goes in first, so every button added later sits at the right.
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

// Esc and the close box count as a refusal, so Answer becomes false.
void ConfirmDialog::reject() {
    Refuse();
}

std::pair<QPushButton*, QPushButton*> ConfirmDialog::AddAnswerButtons(const char* confirmName,
                                                                      const QString& confirmText,
                                                                      const char* refuseName,
                                                                      const QString& refuseText) {
    QPushButton* confirm = AddButton(confirmName, confirmText);
    refuse_ = AddButton(refuseName, refuseText);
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
    // Answer is reset on each show, so a reused dialog closed without an answer never reports the
    // previous Yes.
    Answer = false;
    if (refuse_) refuse_->setFocus();
    QDialog::showEvent(event);
}
