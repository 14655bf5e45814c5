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

// Every code as UTF-8, but the single frame lines and the medium shade in the terminal's
// line-drawing set, where it has them: one byte each instead of three, and runs of them
// can be repeated. Double lines have no form in that set and stay UTF-8.
GlyphSet Utf8GlyphsWithLineSet(const LineDrawing& lines);

// Whether a terminal keeps its line-drawing set while it decodes UTF-8, by the rule
// curses follows: NCURSES_NO_UTF8_ACS (`noUtf8Acs`, null when unset) decides where set,
// else the terminfo number U8 (`u8`, negative when absent; 1: the set is lost), else the
// Linux console and GNU screen lose it. tmux keeps the set, though its entry inherits U8
// from screen's.
bool LineSetWorksInUtf8(std::string_view term, int u8, const char* noUtf8Acs);

// Turns a code point into the locale's bytes; "" when the locale has no such character.
using LocaleEncoder = std::function<std::string(char32_t)>;

// For a terminal whose character set is not UTF-8: frames in its line-drawing set (or
// "+", "-" and "|" where it has none), ASCII stand-ins for shades, blocks, arrows and
// the other symbols, the remaining characters as the locale writes them, "?" for what it
// cannot. Never a control byte (C0, DEL or C1), which the terminal would act on.
GlyphSet LegacyGlyphs(const LineDrawing& lines, const LocaleEncoder& encode);

// The set for the current locale (LC_CTYPE): UTF-8 where its character set is UTF-8
// (with the line-drawing set where `lineSetInUtf8`), else LegacyGlyphs with the locale's
// own encoding.
GlyphSet GlyphsForLocale(const LineDrawing& lines, bool lineSetInUtf8);

}  // namespace pk
