#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows-1252, the one-byte code page of the text files the panel writes and
// of the texts the device keeps in its parameter words. Texts inside the panel
// are UTF-8.
namespace Cp1252 {

// The Windows-1252 bytes of a UTF-8 text; empty when a character has no byte
// in the code page (among them U+0081, U+008D, U+008F, U+0090 and U+009D, the
// five bytes the code page leaves undefined) or the text is not valid UTF-8.
std::optional<std::string> Encode(std::string_view utf8);

// As Encode, but every character without a byte becomes replacement; never fails.
std::string EncodeReplacing(std::string_view utf8, char replacement);

// Encode would succeed.
bool IsRepresentable(std::string_view utf8);

// The UTF-8 text of Windows-1252 bytes. An undefined byte (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) becomes U+FFFD, the replacement character.
std::string Decode(std::string_view bytes);

} // namespace Cp1252
