#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <string>
#include <string_view>

namespace pk {

// How each code page 437 code is written on this terminal. Codes in `lineSet` are
// written between enterLineSet and exitLineSet (the terminal's line-drawing set).
struct GlyphSet {
  std::array<std::string, 256> text;
  std::bitset<256> lineSet;
  std::string enterLineSet, exitLineSet;
};

// Every code as UTF-8.
GlyphSet Utf8Glyphs();

// The terminal's line-drawing set as terminfo describes it: `acsc` pairs each VT100
// line character with the one this terminal draws it with; `smacs` and `rmacs` switch
// the set on and off.
struct LineDrawing {
  std::string_view acsc, smacs, rmacs;
};

// Turns a code point into the locale's bytes; "" when the locale has no such character.
using LocaleEncoder = std::function<std::string(char32_t)>;

// For a terminal whose character set is not UTF-8: frames in its line-drawing set (or
// "+", "-" and "|" where it has none), ASCII stand-ins for shades, blocks, arrows and
// the other symbols, the remaining characters as the locale writes them, "?" for what it
// cannot. Never a control byte (C0, DEL or C1), which the terminal would act on.
GlyphSet LegacyGlyphs(const LineDrawing& lines, const LocaleEncoder& encode);

// The set for the current locale (LC_CTYPE): UTF-8 where its character set is UTF-8,
// else LegacyGlyphs with the locale's own encoding.
GlyphSet GlyphsForLocale(const LineDrawing& lines);

}  // namespace pk
