// The widest texts a box or a label of the windows can be given: a device
// word in its format, a text the device keeps, a number of so many digits,
// each measured in the font of the part that shows it (TextFit.h).
#pragma once

#include "Cp1252.h"
#include "NumberFormat.h"
#include "TextFit.h"
#include "VarDef.h"

#include <QChar>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace WidestTexts {

// The widest of the texts in the part's font.
inline QString Widest(const QWidget* part, const QStringList& texts) {
    QString widest;
    for (const QString& text : texts)
        if (TextFit::TextWidth(part, text) > TextFit::TextWidth(part, widest)) widest = text;
    return widest;
}

inline QString Widest(const QWidget* part, const std::set<std::string>& texts) {
    QStringList shown;
    for (const std::string& text : texts)
        shown << QString::fromStdString(text);
    return Widest(part, shown);
}

// The widest text a device word shows as: its scaled value in its format,
// of every word the device can hold, signed or not.
inline QString WordText(const QWidget* part, const VarDef& def) {
    static std::map<std::tuple<float, std::string, QString>, QString> known;
    const std::tuple form{def.Scale, def.Fmt, part->font().key()};
    if (!known.contains(form)) {
        std::set<std::string> texts;
        for (int64_t raw = -32768; raw <= 65535; ++raw)
            texts.insert(General::FormatScaled(def.Scale, raw, def.Fmt));
        known[form] = Widest(part, texts);
    }
    return known[form];
}

// The widest of the characters in the part's font, repeated length times.
inline QString Repeated(const QWidget* part, const QStringList& characters, int length) {
    return Widest(part, characters).repeated(length);
}

// The widest text of length characters the device keeps in a parameter
// text: each of them the widest character of Windows-1252.
inline QString ParameterText(const QWidget* part, int length) {
    QStringList characters;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const QString character =
            QString::fromStdString(Cp1252::Decode(std::string(1, static_cast<char>(byte))));
        if (character != QChar::ReplacementCharacter) characters << character; // none of the code page
    }
    return Repeated(part, characters, length);
}

// The widest text of length characters of a HART identity text: six-bit
// characters, the blank to the underscore.
inline QString HartText(const QWidget* part, int length) {
    QStringList characters;
    for (char16_t c = u' '; c <= u'_'; ++c)
        characters << QString(QChar(c));
    return Repeated(part, characters, length);
}

// The text with each of its digits the widest digit: the widest number,
// date or time of that form.
inline QString WidestDigits(const QWidget* part, const QString& form) {
    QStringList digits;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        digits << QString(QChar(d));
    const QString widest = Widest(part, digits);
    QString text = form;
    for (QChar& c : text)
        if (c.isDigit()) c = widest.front();
    return text;
}

} // namespace WidestTexts
