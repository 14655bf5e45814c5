#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/glyph_set.h"
#include "platform/grid.h"

namespace pk {

enum class ColourMode { None, Eight, Sixteen };

// What a terminal understands, as its control strings without padding; an empty
// string where it has no such control.
struct TerminalCodes {
  // Sixteen: a colour for each of the PC's text colours. Eight: colours 0-7, and the
  // bright ones are bold. None: reverse and bold stand for the colours.
  ColourMode colours = ColourMode::None;
  std::array<std::string, 16> foreground;  // by PC colour number
  std::array<std::string, 8> background;
  std::string plain;  // every attribute off
  std::string bold, blink, reverse;
  std::string hideCursor, showCursor, underlineCursor, blockCursor;
  // Cursor motion to a zero-based place; only moveTo is required.
  std::function<std::string(int row, int column)> moveTo;
  std::function<std::string(int row)> moveToRow;
  std::function<std::string(int column)> moveToColumn;
  std::function<std::string(int count)> moveRight;
  // Erasing from the cursor, which stays: characters, to the end of the line, to the
  // end of the window. Beyond the grid the window is black, as curses clears it.
  std::function<std::string(int count)> eraseCharacters;
  std::string eraseLine, eraseBelow;
  // Repeats the character just written `count` more times (terminfo's rep without its
  // character); empty where the terminal cannot.
  std::function<std::string(int count)> repeatLast;
  bool erasesInColour = false;  // erased cells take the background colour (bce)
  // Writing the grid's bottom-right cell would scroll a window of the grid's size
  // (automatic margins without the delayed wrap): the margins are switched off around
  // it, or the cell is left out when they cannot be.
  bool lastCellScrolls = false;
  std::string marginsOff, marginsOn;
  // Automatic margins with the delayed wrap (am and xenl): after the last column the
  // cursor waits there, and the next character written goes to the start of the next
  // row, so that a row drawn to its end needs no motion to the next.
  bool wrapsToNextRow = false;
  // How the cells' characters are written.
  GlyphSet glyphs = Utf8Glyphs();
};

// Shows a grid on a terminal: each update writes only the cells that changed, sets
// attributes only where they change, and leaves them set for the next update; a hidden
// cursor is not moved. Pure: the bytes are returned, never written.
class ScreenWriter {
 public:
  ScreenWriter() = default;
  explicit ScreenWriter(TerminalCodes codes);

  // The bytes that bring the terminal to `cells` with the cursor (zero-based) shown
  // as `cursor`; "" when nothing changed.
  std::string Update(const Grid& cells, int cursorRow, int cursorColumn, CursorShape cursor);

  // Hands the terminal to curses, which expects plain attributes (light grey on black
  // with colours): the bytes that set them. The next Update draws everything again.
  std::string Release();

  // A cursor shape was set: the terminal's own shape wants restoring at the end.
  bool CursorShaped() const { return cursorShaped_; }

 private:
  struct Look {
    int foreground = 7, background = 0;
    bool bold = false, blink = false, reverse = false;
    bool operator==(const Look&) const = default;
  };

  Look LookOf(std::uint8_t attribute) const;
  const std::string& Glyph(const Cell& cell) const;
  bool InLineSet(const Cell& cell) const;
  // Switches the terminal's line-drawing set on or off as `on` asks.
  void SetLineSet(std::string& out, bool on);
  int Draw(std::string& out, const Grid& cells, int index, int blankTail);
  int Repeats(const Grid& cells, int index) const;
  int Erase(std::string& out, const Grid& cells, int index, const Look& look, int blankTail);
  bool Erasable(const Look& look, bool beyondGrid) const;
  void MoveTo(std::string& out, const Grid& cells, int row, int column);
  void SetLook(std::string& out, const Look& look);
  // Every attribute off (sgr0).
  void ResetAttributes(std::string& out);
  std::string WriteThrough(const Grid& cells, int row, int column, std::size_t limit) const;

  TerminalCodes codes_;
  Grid shown_{};
  bool drawn_ = false;  // shown_ is on the terminal
  // What the terminal has now; unknown after a Release.
  std::optional<Look> look_;
  int row_ = -1, column_ = -1;  // the cursor's place; -1: unknown
  // The row the next character written goes to the start of, after a row was written to
  // its end; -1 when none (the cursor moved since, or the terminal does not wrap so).
  int wrapRow_ = -1;
  // The line-drawing set is on; unknown after the attributes were reset, which on many
  // terminals switches it off.
  std::optional<bool> lineSet_;
  std::optional<CursorShape> cursor_;
  bool cursorShaped_ = false;
};

}  // namespace pk
