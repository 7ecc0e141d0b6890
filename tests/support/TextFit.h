// How the window tests tell a cut text: the width a part needs to show a
// text whole, in its own font and with what its style draws beside the text,
// against the room the part has. One measure for every window, so that a
// text passed in one test is not cut by the measure of another.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TextFit {

// Room the style draws around a text in a button or a frame's title.
inline constexpr int Chrome = 8;
// Around a box's text: its frame, its margins and the cursor, a pixel to
// spare on each side.
inline constexpr int BoxChrome = 10;
// What a window manager's title bar shows beside the title: the window's
// picture and its buttons.
inline constexpr int TitleBarRoom = 130;
// Between a tool button's picture and the text beside it.
inline constexpr int PictureSpacing = 4;

// A part as a failing check names it: its object name and class.
inline std::string NameOf(const QWidget* part) {
    return part->objectName().toStdString() + " " + part->metaObject()->className();
}

// The width of the text's widest line in the part's font; the '&' that marks
// a shortcut takes no room.
inline int TextWidth(const QWidget* part, const QString& text) {
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    int widest = 0;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, part->fontMetrics().horizontalAdvance(line));
    return widest;
}

// The width the part needs to show text whole in its contents: the text, its
// margins, and the mark, arrow or picture the style draws beside it.
inline int NeededWidth(const QWidget* part, const QString& text) {
    const int width = TextWidth(part, text);
    if (const auto* label = qobject_cast<const QLabel*>(part)) {
        // A label with a frame and no indent of its own keeps half an 'x'
        // from the frame on the side it aligns to.
        int indent = label->indent();
        if (indent < 0 && label->frameWidth() > 0)
            indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
        const bool indented = (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)) != 0;
        return width + 2 * label->margin() + (indented ? std::max(indent, 0) : 0);
    }
    if (const auto* list = qobject_cast<const QComboBox*>(part)) {
        // The style draws the text in the edit field, a pixel in from each side.
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        return width + list->contentsRect().width() - field.width() + 2;
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(part))
        return width + box->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
               box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    if (const auto* option = qobject_cast<const QRadioButton*>(part))
        return width + option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
               option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    if (const auto* tool = qobject_cast<const QToolButton*>(part)) {
        switch (tool->toolButtonStyle()) {
        case Qt::ToolButtonIconOnly:
            return tool->iconSize().width();
        case Qt::ToolButtonTextBesideIcon:
            return tool->iconSize().width() + PictureSpacing + width + Chrome;
        default:
            return std::max(width, tool->iconSize().width());
        }
    }
    if (qobject_cast<const QLineEdit*>(part)) return width + BoxChrome;
    if (qobject_cast<const QPushButton*>(part) || qobject_cast<const QGroupBox*>(part)) return width + Chrome;
    return width;
}

// The texts the part shows now of its own: a label's, a box's, a list's
// chosen item (or its placeholder), a check box's, option's or button's
// caption, a frame's title. None for a label that wraps or shows a picture, or a part
// that shows no text; an empty one for a button that shows only its picture,
// which must fit as well.
inline QStringList ShownTexts(const QWidget* part) {
    if (const auto* label = qobject_cast<const QLabel*>(part)) {
        if (label->wordWrap() || !label->pixmap().isNull() || label->text().isEmpty()) return {};
        return {label->text()};
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(part)) return {box->text()};
    if (const auto* list = qobject_cast<const QComboBox*>(part))
        return {list->currentIndex() < 0 ? list->placeholderText() : list->currentText()};
    if (const auto* box = qobject_cast<const QCheckBox*>(part)) {
        if (box->text().isEmpty()) return {};
        return {box->text()};
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(part)) return {option->text()};
    if (const auto* button = qobject_cast<const QPushButton*>(part)) return {button->text()};
    if (const auto* button = qobject_cast<const QToolButton*>(part)) return {button->text()};
    if (const auto* frame = qobject_cast<const QGroupBox*>(part)) return {frame->title()};
    return {};
}

// Every text a list can show: each of its items, and its placeholder while
// none is chosen (a word not read).
inline QStringList ListTexts(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    if (!list->placeholderText().isEmpty()) texts << list->placeholderText();
    return texts;
}

// The texts a box or a label can be given beyond what it shows now, as its
// window knows them; none when it shows only what it holds.
using ShowableTexts = std::function<QStringList(const QWidget*)>;

// The texts the part can show beyond those it shows now: every text of a
// list, and for a box or a label what showable gives.
inline QStringList MoreTexts(const QWidget* part, const ShowableTexts& showable) {
    if (const auto* list = qobject_cast<const QComboBox*>(part)) return ListTexts(list);
    if (qobject_cast<const QLineEdit*>(part) || qobject_cast<const QLabel*>(part)) return showable(part);
    return {};
}

// The texts among those the part shows now and more (texts it can show as
// well) that it cannot show whole, each as "name "text" needed > room"; a tab
// caption whose tab lies outside its bar or is narrower than the caption.
inline std::vector<std::string> CutTexts(const QWidget* part, const QStringList& more = {}) {
    std::vector<std::string> cut;
    const auto check = [&](const QString& text, int needed, int room) {
        if (needed > room)
            cut.push_back(NameOf(part) + " \"" + text.toStdString() + "\" " + std::to_string(needed) + " > " +
                          std::to_string(room));
    };
    if (const auto* bar = qobject_cast<const QTabBar*>(part)) {
        for (int t = 0; t < bar->count(); ++t) {
            if (!bar->isTabVisible(t)) continue;
            const QRect tab = bar->tabRect(t);
            check(bar->tabText(t), TextWidth(bar, bar->tabText(t)),
                  bar->rect().contains(tab) ? tab.width() : 0);
        }
        return cut;
    }
    const QStringList texts = ShownTexts(part) + more;
    for (const QString& text : texts)
        check(text, NeededWidth(part, text), part->contentsRect().width());
    return cut;
}

// The visible lists, boxes, captions, check boxes, options, buttons, frames
// and tab captions of the window with a text they cannot show whole: one
// they show now, an item of a list, a text showable gives for a box or a
// label (a list's own box aside).
inline std::vector<std::string> TextsCut(const QWidget* window, const ShowableTexts& showable) {
    std::vector<std::string> cut;
    for (const QWidget* part : window->findChildren<QWidget*>()) {
        if (!part->isVisibleTo(window) || qobject_cast<const QComboBox*>(part->parentWidget())) continue;
        for (std::string& text : CutTexts(part, MoreTexts(part, showable)))
            cut.push_back(std::move(text));
    }
    return cut;
}

// The lines of the label's text that it cannot show whole each on a line of
// its own: a label that wraps must not need to.
inline std::vector<std::string> LinesCut(const QLabel* label) {
    return CutTexts(label, label->wordWrap() ? QStringList{label->text()} : QStringList{});
}

// A label that wraps, with its text wrapped over more width or more lines
// than its contents show: "name needed-width x needed-height > width x height".
inline std::vector<std::string> WrappedCut(const QLabel* label) {
    const QRect shown = label->contentsRect();
    const QRect needed =
        label->fontMetrics().boundingRect(shown, Qt::AlignLeft | Qt::TextWordWrap, label->text());
    if (needed.width() <= shown.width() && needed.height() <= shown.height()) return {};
    return {NameOf(label) + " " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()) +
            " > " + std::to_string(shown.width()) + "x" + std::to_string(shown.height())};
}

// A part lower than a line of the text it shows: "name line > height".
inline std::vector<std::string> HeightCut(const QWidget* part) {
    const int line = part->fontMetrics().height();
    if (ShownTexts(part).isEmpty() || line <= part->height()) return {};
    return {NameOf(part) + " " + std::to_string(line) + " > " + std::to_string(part->height())};
}

// The window's title, as a window manager's title bar shows it in bold
// beside the window's picture and buttons, when the window is too narrow for
// it: "title needed > width".
inline std::vector<std::string> TitleCut(const QWidget* window) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + TitleBarRoom;
    if (needed <= window->width()) return {};
    return {NameOf(window) + " title \"" + window->windowTitle().toStdString() + "\" " +
            std::to_string(needed) + " > " + std::to_string(window->width())};
}

} // namespace TextFit
