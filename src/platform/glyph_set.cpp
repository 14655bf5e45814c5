#include "platform/glyph_set.h"

#include <langinfo.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/cp437.h"

namespace pk {
namespace {

// A frame piece: the VT100 line character and the plain ASCII one for terminals
// without a line-drawing set. Double lines have no set of their own there.
struct FramePiece {
  std::uint8_t code;
  char vt100;
  char ascii;
};

constexpr FramePiece kFramePieces[] = {
    {0xC4, 'q', '-'}, {0xCD, 'q', '='},                                      // horizontal lines
    {0xB3, 'x', '|'}, {0xBA, 'x', '|'},                                      // vertical lines
    {0xDA, 'l', '+'}, {0xC9, 'l', '+'}, {0xD5, 'l', '+'}, {0xD6, 'l', '+'},  // top left
    {0xBF, 'k', '+'}, {0xBB, 'k', '+'}, {0xB8, 'k', '+'}, {0xB7, 'k', '+'},  // top right
    {0xC0, 'm', '+'}, {0xC8, 'm', '+'}, {0xD4, 'm', '+'}, {0xD3, 'm', '+'},  // bottom left
    {0xD9, 'j', '+'}, {0xBC, 'j', '+'}, {0xBE, 'j', '+'}, {0xBD, 'j', '+'},  // bottom right
    {0xC3, 't', '+'}, {0xCC, 't', '+'}, {0xC6, 't', '+'}, {0xC7, 't', '+'},  // tee right
    {0xB4, 'u', '+'}, {0xB9, 'u', '+'}, {0xB5, 'u', '+'}, {0xB6, 'u', '+'},  // tee left
    {0xC2, 'w', '+'}, {0xCB, 'w', '+'}, {0xD1, 'w', '+'}, {0xD2, 'w', '+'},  // tee down
    {0xC1, 'v', '+'}, {0xCA, 'v', '+'}, {0xCF, 'v', '+'}, {0xD0, 'v', '+'},  // tee up
    {0xC5, 'n', '+'}, {0xCE, 'n', '+'}, {0xD8, 'n', '+'}, {0xD7, 'n', '+'},  // crossings
};

// The codes a UTF-8 terminal draws from its line-drawing set: the single lines, whose
// shapes the VT100 set has exactly, and the medium shade (its checkerboard).
constexpr FramePiece kUtf8LineSetPieces[] = {
    {0xC4, 'q', 0}, {0xB3, 'x', 0}, {0xDA, 'l', 0}, {0xBF, 'k', 0}, {0xC0, 'm', 0}, {0xD9, 'j', 0},
    {0xC3, 't', 0}, {0xB4, 'u', 0}, {0xC2, 'w', 0}, {0xC1, 'v', 0}, {0xC5, 'n', 0}, {0xB1, 'a', 0},
};

// ASCII for the symbols that no usual 8-bit character set has.
struct StandIn {
  std::uint8_t code;
  char ascii;
};

constexpr StandIn kStandIns[] = {
    {0xB0, '.'}, {0xB1, ':'}, {0xB2, '#'},                            // shades
    {0xDB, '#'}, {0xDC, '_'}, {0xDD, '#'}, {0xDE, '#'}, {0xDF, '"'},  // blocks
    {0xFE, '#'},                                                      // small square
    {0x18, '^'}, {0x19, 'v'}, {0x1A, '>'}, {0x1B, '<'}, {0x12, ':'},  // arrows
    {0x1D, '-'}, {0x17, ':'}, {0x10, '>'}, {0x11, '<'}, {0x1E, '^'}, {0x1F, 'v'},
    {0x07, '*'}, {0x09, 'o'}, {0x0F, '*'}, {0xF9, '.'}, {0xFA, '.'}, {0x7F, '^'},
};

bool IsControlByte(unsigned char byte) {
  return byte < 0x20 || (byte >= 0x7F && byte <= 0x9F);
}

bool Writable(std::string_view bytes) {
  if (bytes.empty()) return false;
  for (const char byte : bytes) {
    if (IsControlByte(static_cast<unsigned char>(byte))) return false;
  }
  return true;
}

// The terminal's character for a VT100 line character, or 0 when it has none.
char LineCharacter(std::string_view acsc, char vt100) {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    if (acsc[i] == vt100) return acsc[i + 1];
  }
  return 0;
}

bool IsUtf8Locale() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

std::string EncodeInLocale(char32_t codePoint) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(codePoint), &state);
  if (length == static_cast<std::size_t>(-1)) return "";
  return std::string(bytes, length);
}

}  // namespace

GlyphSet Utf8Glyphs() {
  GlyphSet glyphs;
  for (int code = 0; code < 256; ++code) {
    glyphs.text[static_cast<std::size_t>(code)] = Cp437ToUtf8(static_cast<std::uint8_t>(code));
  }
  glyphs.text[0] = " ";
  return glyphs;
}

GlyphSet Utf8GlyphsWithLineSet(const LineDrawing& lines) {
  GlyphSet glyphs = Utf8Glyphs();
  if (lines.smacs.empty() || lines.rmacs.empty()) return glyphs;
  for (const FramePiece& piece : kUtf8LineSetPieces) {
    const char drawn = LineCharacter(lines.acsc, piece.vt100);
    if (drawn == 0 || IsControlByte(static_cast<unsigned char>(drawn)) ||
        (static_cast<unsigned char>(drawn) & 0x80) != 0) {
      continue;
    }
    glyphs.text[piece.code] = std::string(1, drawn);
    glyphs.lineSet[piece.code] = true;
  }
  if (glyphs.lineSet.any()) {
    glyphs.enterLineSet = std::string(lines.smacs);
    glyphs.exitLineSet = std::string(lines.rmacs);
  }
  return glyphs;
}

bool LineSetWorksInUtf8(std::string_view term, int u8, const char* noUtf8Acs) {
  if (noUtf8Acs != nullptr) return std::atoi(noUtf8Acs) == 0;
  if (term.starts_with("tmux")) return true;
  if (u8 >= 0) return u8 == 0;
  return term.find("linux") == std::string_view::npos && !term.starts_with("screen");
}

GlyphSet LegacyGlyphs(const LineDrawing& lines, const LocaleEncoder& encode) {
  GlyphSet glyphs;
  for (int code = 0; code < 256; ++code) {
    auto& text = glyphs.text[static_cast<std::size_t>(code)];
    if (code >= 0x20 && code < 0x7F) {
      text = std::string(1, static_cast<char>(code));
    } else {
      const std::string encoded =
          code == 0 ? "" : encode(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
      text = Writable(encoded) ? encoded : "?";
    }
  }
  glyphs.text[0] = " ";
  for (const StandIn& standIn : kStandIns)
    glyphs.text[standIn.code] = std::string(1, standIn.ascii);
  // The set is only used where the terminal can switch to it and back.
  for (const FramePiece& piece : kFramePieces) {
    const char drawn = LineCharacter(lines.acsc, piece.vt100);
    const bool inSet = drawn != 0 && !lines.smacs.empty() && !lines.rmacs.empty() &&
                       !IsControlByte(static_cast<unsigned char>(drawn));
    glyphs.text[piece.code] = std::string(1, inSet ? drawn : piece.ascii);
    glyphs.lineSet[piece.code] = inSet;
  }
  if (glyphs.lineSet.any()) {
    glyphs.enterLineSet = std::string(lines.smacs);
    glyphs.exitLineSet = std::string(lines.rmacs);
  }
  return glyphs;
}

GlyphSet GlyphsForLocale(const LineDrawing& lines, bool lineSetInUtf8) {
  if (IsUtf8Locale()) return lineSetInUtf8 ? Utf8GlyphsWithLineSet(lines) : Utf8Glyphs();
  return LegacyGlyphs(lines, EncodeInLocale);
}

}  // namespace pk
