#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/grid.h"
#include "ui/colours.h"
#include "ui/rect.h"

namespace pk {

enum class ScrollDirection { Up, Down };

// Row 25 belongs to the foot line (ui/foot_line.h). Drawing, clearing and putting back a
// kept screen touch rows 1-24 only, so a buffer saved while the foot said one thing cannot
// bring that back later; PutFootRow alone writes row 25.
inline constexpr int kFootRow = kScreenRows;
inline constexpr int kPageRows = kScreenRows - 1;

// The 80x25 text screen everything draws into. Rows and columns are 1-based.
class Screen final : public GridView {
 public:
  Screen();

  // Attribute byte of a foreground 0-31 (16-31 blink) on a background 0-15.
  static std::uint8_t Attribute(int fg, int bg);
  static std::uint8_t Attribute(ColourPair colours) { return Attribute(colours.fg, colours.bg); }

  void TextColours(int fg, int bg);
  // Makes the colours current, replaced on a monochrome display (offset on 7); gives the
  // colours made current.
  ColourPair SetColours(ColourPair colours);
  // The colours SetColours would make current, without making them current.
  ColourPair DisplayColours(ColourPair colours) const;
  void MoveCursor(int row, int column);
  // Prints UTF-8 text (source literals), stored as code page 437 codes.
  void PrintText(std::string_view utf8, bool endLine = false);
  // Prints bytes that already are code page 437 codes (names read from files).
  void PrintRaw(std::string_view cp437, bool endLine = false);
  void ClearScreen();
  void SaveScreen(int buffer);
  void RestoreScreen(int buffer);
  // Scrolls the part of `area` that lies on rows 1-24; `lines` 0 (or the height) blanks it.
  void ScrollRegion(const Rect& area, int lines, ScrollDirection direction);

  // Applies the colours the command line asked for, then fills the scheme.
  void ChooseColourScheme(ColourChoice choice, bool isColourAdapter);

  int CursorRow() const override { return cursorRow_; }
  int CursorColumn() const override { return cursorColumn_; }
  CursorShape Cursor() const override { return cursorShape_; }
  void SetCursorShape(CursorShape shape) { cursorShape_ = shape; }
  std::uint8_t CurrentAttribute() const { return attribute_; }

  // Direct cell access for windows and tests; out-of-range positions are ignored or blank.
  Cell At(int row, int column) const;
  void Put(int row, int column, Cell cell);
  void PutText(int row, int column, std::string_view cp437, std::uint8_t attribute);
  // Writes the whole foot row: the text, cut at 80 columns, then blanks.
  void PutFootRow(std::string_view cp437, std::uint8_t attribute);

  const Grid& Cells() const override { return cells_; }
  // Puts back a screen kept by a caller (a message shown inside a pop-up that already
  // holds buffer 1 keeps its own copy); the foot row stays as it is.
  void SetCells(const Grid& cells);
  const Grid& SavedBuffer(int buffer) const {
    return buffers_[static_cast<std::size_t>(buffer & 1)];
  }
  void SetSavedBuffer(int buffer, const Grid& cells) {
    buffers_[static_cast<std::size_t>(buffer & 1)] = cells;
  }
  // Row text as code page 437 codes, and as UTF-8 for tests and messages.
  std::string RowCodes(int row) const;
  std::string RowText(int row) const;

  ColourState colours;

 private:
  void Write(std::string_view cp437, bool endLine);

  Grid cells_{};
  std::array<Grid, 2> buffers_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  CursorShape cursorShape_ = CursorShape::Underline;
  std::uint8_t attribute_ = 0x07;
};

}  // namespace pk
