#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pk {

// Unicode code point shown for each code page 437 code, control-range glyphs included.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code page 437 code of a Unicode code point, or '?' when it has none.
std::uint8_t UnicodeToCp437(char32_t codePoint);

// Decodes UTF-8 source text (string literals) into code page 437 codes.
// Malformed sequences become '?'.
std::string Utf8ToCp437(std::string_view utf8);

// Encodes one code page 437 code as UTF-8, for the terminal and for test dumps.
std::string Cp437ToUtf8(std::uint8_t code);
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace pk
