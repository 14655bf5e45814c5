#include "platform/glyph_set.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace pk {
namespace {

// xterm's line-drawing set as its terminfo entry gives it.
constexpr LineDrawing kXtermLines{"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0",
                                  "\x1b(B"};

// The C locale: ASCII only.
std::string AsciiOnly(char32_t codePoint) {
  return codePoint < 0x80 ? std::string(1, static_cast<char>(codePoint)) : "";
}

// ISO 8859-1: the first 256 code points as one byte each, C1 controls included.
std::string Latin1(char32_t codePoint) {
  return codePoint < 0x100 ? std::string(1, static_cast<char>(codePoint)) : "";
}

bool IsControlByte(unsigned char byte) {
  return byte < 0x20 || (byte >= 0x7F && byte <= 0x9F);
}

TEST(GlyphSet, Utf8WritesEveryCodeAsItsCharacter) {
  const GlyphSet glyphs = Utf8Glyphs();
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(glyphs.text[static_cast<std::size_t>(code)],
              Cp437ToUtf8(static_cast<std::uint8_t>(code)))
        << code;
  }
  EXPECT_EQ(glyphs.text[0], " ");
  EXPECT_TRUE(glyphs.lineSet.none());
  EXPECT_TRUE(glyphs.enterLineSet.empty() && glyphs.exitLineSet.empty());
}

// On a UTF-8 terminal the single lines and the shade go through the line-drawing set,
// one byte each; the double and mixed pieces have no form there and stay UTF-8.
TEST(GlyphSet, Utf8DrawsSingleLinesAndTheShadeInTheLineSet) {
  const GlyphSet glyphs = Utf8GlyphsWithLineSet(kXtermLines);
  struct Case {
    std::uint8_t code;
    std::string text;
    bool inSet;
  } const cases[] = {
      {0xC4, "q", true},  {0xB3, "x", true},  {0xDA, "l", true},  {0xD9, "j", true},
      {0xC5, "n", true},  {0xB1, "a", true},  {0xCD, "═", false}, {0xBA, "║", false},
      {0xD6, "╓", false}, {0xD5, "╒", false}, {0xB0, "░", false}, {0xDB, "█", false},
      {'q', "q", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glyphs.text[c.code], c.text) << int{c.code};
    EXPECT_EQ(glyphs.lineSet[c.code], c.inSet) << int{c.code};
  }
  EXPECT_EQ(glyphs.lineSet.count(), 12u);
  EXPECT_EQ(glyphs.enterLineSet, "\x1b(0");
  EXPECT_EQ(glyphs.exitLineSet, "\x1b(B");

  // What the terminal cannot switch to, or does not draw, stays UTF-8.
  const GlyphSet noSwitch = Utf8GlyphsWithLineSet({kXtermLines.acsc, "", ""});
  EXPECT_TRUE(noSwitch.lineSet.none());
  EXPECT_TRUE(noSwitch.enterLineSet.empty());
  const GlyphSet partial =
      Utf8GlyphsWithLineSet({"qqx\xb3"
                             "a\x0e",
                             "\x0e", "\x0f"});
  EXPECT_EQ(partial.text[0xC4], "q");
  EXPECT_EQ(partial.text[0xB3], "│");  // drawn by a byte that is not plain ASCII
  EXPECT_EQ(partial.text[0xB1], "▒");  // drawn by a control byte
  EXPECT_EQ(partial.lineSet.count(), 1u);
}

TEST(GlyphSet, WhetherTheLineSetWorksInUtf8) {
  struct Case {
    const char* term;
    int u8;
    const char* noUtf8Acs;
    bool works;
  } const cases[] = {
      {"xterm-256color", -1, nullptr, true},
      {"xterm-256color", 0, nullptr, true},
      {"putty", 1, nullptr, false},
      {"linux", 1, nullptr, false},
      {"linux-16color", -1, nullptr, false},  // an old entry without U8
      {"screen-256color", -1, nullptr, false},
      {"screen.xterm-256color", 1, nullptr, false},
      {"tmux-256color", 1, nullptr, true},  // U8 inherited from screen's entry
      {"tmux-256color", 1, "1", false},     // the user's word goes first
      {"linux", 1, "0", true},
      {"xterm-256color", -1, "1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineSetWorksInUtf8(c.term, c.u8, c.noUtf8Acs), c.works)
        << c.term << " U8=" << c.u8 << " NCURSES_NO_UTF8_ACS=" << (c.noUtf8Acs ? c.noUtf8Acs : "-");
  }
}

// Whatever the locale and terminal, no code turns into a byte the terminal would act on.
TEST(GlyphSet, LegacyNeverWritesAControlByte) {
  // An encoder that answers with C1 controls and ESC, as no sane one does.
  const LocaleEncoder hostile = [](char32_t) { return std::string("\x9b\x1b", 2); };
  const LineDrawing noLines{};
  const LineDrawing controlInSet{"q\x0ex\x9b", "\x1b(0", "\x1b(B"};
  struct Case {
    const char* what;
    LineDrawing lines;
    LocaleEncoder encode;
  } const cases[] = {
      {"C locale, xterm", kXtermLines, AsciiOnly},
      {"Latin-1, xterm", kXtermLines, Latin1},
      {"hostile encoder, no line set", noLines, hostile},
      {"control bytes in acsc", controlInSet, Latin1},
  };
  for (const Case& c : cases) {
    const GlyphSet glyphs = LegacyGlyphs(c.lines, c.encode);
    for (int code = 0; code < 256; ++code) {
      const std::string& text = glyphs.text[static_cast<std::size_t>(code)];
      ASSERT_FALSE(text.empty()) << c.what << " code " << code;
      for (const char byte : text) {
        EXPECT_FALSE(IsControlByte(static_cast<unsigned char>(byte)))
            << c.what << " code " << code << " byte " << int{static_cast<unsigned char>(byte)};
      }
    }
  }
}

TEST(GlyphSet, LegacyDrawsFramesInTheTerminalsLineSet) {
  struct Case {
    std::uint8_t code;
    char drawn;
  } const pieces[] = {
      {0xDA, 'l'}, {0xC9, 'l'}, {0xBF, 'k'}, {0xBB, 'k'}, {0xC0, 'm'}, {0xC8, 'm'},
      {0xD9, 'j'}, {0xBC, 'j'}, {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'},
      {0xC3, 't'}, {0xCC, 't'}, {0xB4, 'u'}, {0xB9, 'u'}, {0xC2, 'w'}, {0xCB, 'w'},
      {0xC1, 'v'}, {0xCA, 'v'}, {0xC5, 'n'}, {0xCE, 'n'}, {0xD5, 'l'}, {0xBE, 'j'},
  };
  const GlyphSet glyphs = LegacyGlyphs(kXtermLines, AsciiOnly);
  for (const Case& piece : pieces) {
    EXPECT_EQ(glyphs.text[piece.code], std::string(1, piece.drawn)) << int{piece.code};
    EXPECT_TRUE(glyphs.lineSet[piece.code]) << int{piece.code};
  }
  EXPECT_EQ(glyphs.lineSet.count(), 40u);  // every frame piece, nothing else
  EXPECT_EQ(glyphs.enterLineSet, "\x1b(0");
  EXPECT_EQ(glyphs.exitLineSet, "\x1b(B");

  // A terminal whose set draws the pieces with characters of its own, and lacks some.
  const GlyphSet own = LegacyGlyphs({"lAqB", "\x0e", "\x0f"}, AsciiOnly);
  EXPECT_EQ(own.text[0xC9], "A");
  EXPECT_EQ(own.text[0xCD], "B");
  EXPECT_TRUE(own.lineSet[0xC9] && own.lineSet[0xCD]);
  EXPECT_EQ(own.text[0xBA], "|");
  EXPECT_FALSE(own.lineSet[0xBA]);
}

TEST(GlyphSet, LegacyWithoutALineSetDrawsFramesInAscii) {
  for (const LineDrawing& lines : {LineDrawing{}, LineDrawing{kXtermLines.acsc, "", ""},
                                   LineDrawing{"", "\x1b(0", "\x1b(B"}}) {
    const GlyphSet glyphs = LegacyGlyphs(lines, AsciiOnly);
    EXPECT_EQ(glyphs.text[0xC9] + glyphs.text[0xCD] + glyphs.text[0xBB], "+=+");
    EXPECT_EQ(glyphs.text[0xDA] + glyphs.text[0xC4] + glyphs.text[0xB3], "+-|");
    EXPECT_TRUE(glyphs.lineSet.none());
    EXPECT_TRUE(glyphs.enterLineSet.empty() && glyphs.exitLineSet.empty());
  }
}

TEST(GlyphSet, LegacyUsesTheLocalesCharactersAndAsciiForTheRest) {
  struct Case {
    std::uint8_t code;
    std::string latin1, ascii;
  } const cases[] = {
      {'A', "A", "A"},     {0x82, "\xE9", "?"},  // é
      {0x9C, "\xA3", "?"},                       // £
      {0xF8, "\xB0", "?"},                       // °
      {0xB1, ":", ":"},                          // shade: the backdrop
      {0xDB, "#", "#"},                          // blocks: the logo
      {0xDC, "_", "_"},    {0xDF, "\"", "\""},
      {0x12, ":", ":"},                       // the up-and-down arrow of a long list
      {0x1A, ">", ">"},    {0xE3, "?", "?"},  // π: no such character in either
      {0x00, " ", " "},
  };
  const GlyphSet latin1 = LegacyGlyphs(kXtermLines, Latin1);
  const GlyphSet ascii = LegacyGlyphs(kXtermLines, AsciiOnly);
  for (const Case& c : cases) {
    EXPECT_EQ(latin1.text[c.code], c.latin1) << int{c.code};
    EXPECT_EQ(ascii.text[c.code], c.ascii) << int{c.code};
  }
}

}  // namespace
}  // namespace pk
