#include "Cp1252.h"

#include <QList>
#include <QString>

#include <array>

namespace Cp1252 {

namespace {

constexpr char32_t Undefined = 0xFFFD;

// Bytes 0x80..0x9F; every other byte is the character of the same code.
constexpr std::array<char32_t, 32> highRow = {
    0x20AC,    Undefined, 0x201A, 0x0192, 0x201E, 0x2026,    0x2020, 0x2021,    // 80-87
    0x02C6,    0x2030,    0x0160, 0x2039, 0x0152, Undefined, 0x017D, Undefined, // 88-8F
    Undefined, 0x2018,    0x2019, 0x201C, 0x201D, 0x2022,    0x2013, 0x2014,    // 90-97
    0x02DC,    0x2122,    0x0161, 0x203A, 0x0153, Undefined, 0x017E, 0x0178,    // 98-9F
};

std::optional<char> byteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < highRow.size(); ++i)
        if (highRow[i] == c && c != Undefined) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// Calls sink with the byte of each character of the text, or with nothing for
// a character without one. Invalid UTF-8 arrives here as U+FFFD, which has none.
template <typename Sink> void forEachByte(std::string_view utf8, Sink sink) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (const char32_t c : text.toUcs4())
        sink(byteOf(c));
}

} // namespace

std::optional<std::string> Encode(std::string_view utf8) {
    std::string bytes;
    bool representable = true;
    forEachByte(utf8, [&](std::optional<char> b) {
        if (b)
            bytes += *b;
        else
            representable = false;
    });
    if (!representable) return std::nullopt;
    return bytes;
}

std::string EncodeReplacing(std::string_view utf8, char replacement) {
    std::string bytes;
    forEachByte(utf8, [&](std::optional<char> b) { bytes += b.value_or(replacement); });
    return bytes;
}

bool IsRepresentable(std::string_view utf8) {
    return Encode(utf8).has_value();
}

std::string Decode(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char b : bytes) {
        const auto code = static_cast<unsigned char>(b);
        text += QChar(static_cast<char16_t>(code >= 0x80 && code <= 0x9F ? highRow[code - 0x80] : code));
    }
    return text.toStdString();
}

} // namespace Cp1252
