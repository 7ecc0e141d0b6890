#include "FormControls.h"

#include "LinkControls.h"
#include "OnScreen.h"
#include "PendingClicks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include <utility>

namespace FormControls {

QLabel* PlainLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QComboBox* List() {
    return new ItemList;
}

void FitToLayout(QWidget* window) {
    // Inner layouts first, each part after every part within it: a hidden
    // window is laid out only once shown, after its size was chosen.
    const QList<QWidget*> parts = window->findChildren<QWidget*>();
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        if ((*part)->layout() != nullptr) (*part)->layout()->activate();
    if (window->layout() != nullptr) window->layout()->activate();
    // A window without a size of its own is sized by its layout when placed.
    window->setAttribute(Qt::WA_Resized, false);
    if (window->isVisible()) OnScreen::Place(window);
}

QToolButton* PictureButton(QWidget* window, QStyle::StandardPixmap picture, const char* name,
                           const char* tip) {
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setIcon(window->style()->standardIcon(picture));
    b->setIconSize({32, 32});
    b->setToolTip(QLatin1String(tip));
    // One height whatever room its row gets, as at a window's least size.
    b->setMinimumWidth(63);
    b->setFixedHeight(37);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

SendCancelFoot SendCancel(QWidget* window, std::function<void()> send, std::function<void()> cancel) {
    SendCancelFoot foot{new QHBoxLayout, PlainLabel(),
                        PictureButton(window, QStyle::SP_DialogApplyButton, "CmdInvia", "Send"),
                        PictureButton(window, QStyle::SP_DialogCancelButton, "CmdAnnulla", "Cancel")};
    // A message of several lines makes the foot higher: the buttons keep
    // to its top.
    foot.Message->setWordWrap(true);
    foot.Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    foot.Layout->addWidget(foot.Message, 1);
    foot.Layout->addWidget(foot.Send, 0, Qt::AlignTop);
    foot.Layout->addWidget(foot.Cancel, 0, Qt::AlignTop);
    LinkControls::Add(foot.Send);
    for (auto [button, action] :
         {std::pair{foot.Send, std::move(send)}, std::pair{foot.Cancel, std::move(cancel)}})
        QObject::connect(button, &QToolButton::clicked, window,
                         [button, action] { PendingClicks::Run(button, action); });
    return foot;
}

void Say(QLabel* message, const QString& text) {
    QWidget* window = message->window();
    QLayout* layout = window->layout();
    // The least height the layout asks for at the window's width changes by
    // what the message asks for more or less; the window's height changes by
    // as much, so every other part keeps the room it had.
    const auto least = [window, layout] {
        layout->activate();
        const int height = layout->minimumHeightForWidth(window->contentsRect().width());
        // An empty line does not wrap: the layout has no height for width then.
        return height >= 0 ? height : layout->minimumSize().height();
    };
    const int before = least();
    message->setText(text);
    const int grown = least() - before;
    if (grown != 0) window->resize(window->width(), window->height() + grown);
}

const char* Outcome(DataDef::WordWrite write) {
    switch (write) {
    case DataDef::WordWrite::Written:
        return Written;
    case DataDef::WordWrite::Refused:
        return NotTaken;
    case DataDef::WordWrite::Unconfirmed:
        break;
    }
    return NotConfirmed;
}

QString SendOutcome(std::initializer_list<SendPart> parts) {
    QStringList said;
    for (const SendPart& part : parts) {
        if (part.Words.isEmpty()) continue;
        QString words = part.Words.last();
        if (part.Words.size() > 1)
            words = QStringList(part.Words.begin(), part.Words.end() - 1).join(QStringLiteral(", ")) +
                    QStringLiteral(" and ") + words;
        said.push_back(words + QLatin1Char(' ') + QLatin1String(part.Outcome));
    }
    QString text = said.join(QStringLiteral("; "));
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

} // namespace FormControls
