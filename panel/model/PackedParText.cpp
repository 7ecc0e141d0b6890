/*
 * Converts between strings and text fields packed into the device's parameter words. Read gathers
 * bytes from DataDef::ParDefs and decodes them with Cp1252. Pack encodes through Cp1252 and pads
 * the field to its length. Trim strips the blank padding that Pack adds.
 */
#include "PackedParText.h"

#include "Cp1252.h"
#include "DataDef.h"

#include <stdexcept>

namespace PackedParText {

std::string Read(int first, int words) {
    // The test is written as first > LastParAddr + 1 - words, after words is known to be
    // non-negative, so that first + words is never formed and cannot overflow.
    if (first < 0 || words < 0 || first > DataDef::LastParAddr + 1 - words)
        throw std::out_of_range("packed text outside the parameter area");
    std::string bytes;
    for (int a = first; a < first + words; ++a) {
        const auto word = static_cast<uint16_t>(DataDef::ParDefs[static_cast<std::size_t>(a)].Value);
        for (const auto byte : {static_cast<char>(word >> 8), static_cast<char>(word & 0xFF)})
            if (byte != 0) bytes += byte;
    }
    return Cp1252::Decode(bytes);
}

std::string Trim(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

Packed Pack(std::string_view text, int length) {
    if (length <= 0 || length % 2 != 0) return {Status::BadLength, {}};
    const auto bytes = Cp1252::Encode(text);
    if (!bytes) return {Status::NotRepresentable, {}};
    // The limit is checked on the encoded bytes, one per Windows-1252 character, not on the UTF-8
    // input length.
    if (bytes->size() > static_cast<std::size_t>(length)) return {Status::TooLong, {}};
    std::string field = *bytes;
    field.resize(static_cast<std::size_t>(length), ' ');
    Packed packed;
    // Example: Pack("AB", 4) pads the text to "AB  " and yields 0x4142 and 0x2020.
    for (std::size_t k = 0; k < field.size(); k += 2)
        packed.Words.push_back(static_cast<uint16_t>(static_cast<unsigned char>(field[k]) << 8 |
                                                     static_cast<unsigned char>(field[k + 1])));
    return packed;
}

} // namespace PackedParText
