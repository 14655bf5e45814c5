/*
 * Keeps the text screen as a grid of character-and-attribute cells, two saved grids, and a cursor
 * and current attribute that printing advances and uses. Printing, clearing, scrolling and
 * restoring touch the page rows only, because Put drops cells outside them and SetCells copies
 * only the page cells; PutFootRow alone writes the foot row. SetColours swaps in a fixed pair on a
 * monochrome display before Attribute packs the colours into a byte.
 */
#include "ui/screen.h"

#include <algorithm>
#include <cstddef>

#include "platform/cp437.h"

namespace pk {
namespace {

constexpr Rect kScreenArea{1, 1, kScreenColumns, kScreenRows};
constexpr Rect kPageArea{1, 1, kScreenColumns, kPageRows};

std::size_t Index(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

constexpr auto kPageCells = static_cast<std::ptrdiff_t>(kPageRows * kScreenColumns);

}  // namespace

Screen::Screen() {
  cells_.fill(Cell{});
}

// Packs bg into bits 4-6 and fg into bits 0-3, with fg bit 16 setting bit 0x80: fg 14 on bg 1
// gives 0x1E, fg 18 on bg 0 gives 0x82. Only the low three bits of bg count, so bg 9 gives the
// same byte as bg 1.
std::uint8_t Screen::Attribute(int fg, int bg) {
  int attribute = ((bg & 7) << 4) | (fg & 15);
  if (fg & 16) attribute |= 0x80;
  return static_cast<std::uint8_t>(attribute);
}

void Screen::TextColours(int fg, int bg) {
  attribute_ = Attribute(fg, bg);
}

ColourPair Screen::SetColours(ColourPair wanted) {
  const ColourPair shown = DisplayColours(wanted);
  TextColours(shown.fg, shown.bg);
  return shown;
}

ColourPair Screen::DisplayColours(ColourPair wanted) const {
  if (!colours.colourDisplay) return {colours.offset, 7};
  return wanted;
}

void Screen::MoveCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Screen::PrintText(std::string_view utf8, bool endLine) {
  Write(Utf8ToCp437(utf8), endLine);
}

void Screen::PrintRaw(std::string_view cp437, bool endLine) {
  Write(cp437, endLine);
}

void Screen::Write(std::string_view cp437, bool endLine) {
  for (char c : cp437) {
    // Wraps lazily before a character, so after filling the last column the cursor sits one past
    // it until the next character arrives; rows past the page are dropped by Put.
    if (cursorColumn_ > kScreenColumns) {
      cursorColumn_ = 1;
      ++cursorRow_;
    }
    Put(cursorRow_, cursorColumn_, Cell{static_cast<std::uint8_t>(c), attribute_});
    ++cursorColumn_;
  }
  if (endLine) {
    cursorColumn_ = 1;
    cursorRow_ = std::min(cursorRow_ + 1, kScreenRows);
  }
}

void Screen::ClearScreen() {
  std::fill(cells_.begin(), cells_.begin() + kPageCells, Cell{' ', attribute_});
  MoveCursor(1, 1);
}

void Screen::SaveScreen(int buffer) {
  // buffer & 1 folds every number onto the two buffers, so buffer 3 is buffer 1. The whole grid,
  // foot row included, is copied, but RestoreScreen puts back only the page rows.
  buffers_[static_cast<std::size_t>(buffer & 1)] = cells_;
}

void Screen::RestoreScreen(int buffer) {
  SetCells(buffers_[static_cast<std::size_t>(buffer & 1)]);
}

void Screen::SetCells(const Grid& cells) {
  std::copy(cells.begin(), cells.begin() + kPageCells, cells_.begin());
}

void Screen::ScrollRegion(const Rect& area, int lines, ScrollDirection direction) {
  const Rect region = area.Intersection(kPageArea);
  if (region.Empty()) return;
  const Cell blank{' ', At(region.top, region.left).attribute};
  const int height = region.Height();
  // A count of 0, a negative one, or one at least the height blanks the whole region.
  if (lines <= 0 || lines >= height) lines = height;
  // Up fills from the top row and Down from the bottom, so each source row is read before it is
  // overwritten: rows 5-13 up by 1 copy 6 to 5, through 13 to 12, then blank 13.
  for (int step = 0; step < height; ++step) {
    const int row = direction == ScrollDirection::Up ? region.top + step : region.bottom - step;
    const int from = direction == ScrollDirection::Up ? row + lines : row - lines;
    const bool inside = from >= region.top && from <= region.bottom;
    for (int column = region.left; column <= region.right; ++column) {
      Put(row, column, inside ? At(from, column) : blank);
    }
  }
}

void Screen::ChooseColourScheme(ColourChoice choice, bool isColourAdapter) {
  if (choice.bright) colours.offset = 8;
  colours.colourDisplay = isColourAdapter && !choice.mono;
  colours.scheme = colours.colourDisplay ? kColourDisplayScheme : kMonochromeScheme;
}

Cell Screen::At(int row, int column) const {
  return kScreenArea.Contains({row, column}) ? cells_[Index(row, column)] : Cell{};
}

void Screen::Put(int row, int column, Cell cell) {
  if (kPageArea.Contains({row, column})) cells_[Index(row, column)] = cell;
}

void Screen::PutText(int row, int column, std::string_view cp437, std::uint8_t attribute) {
  for (char c : cp437) Put(row, column++, Cell{static_cast<std::uint8_t>(c), attribute});
}

void Screen::PutFootRow(std::string_view cp437, std::uint8_t attribute) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    const auto at = static_cast<std::size_t>(column - 1);
    const char c = at < cp437.size() ? cp437[at] : ' ';
    // Writes cells_ directly because Put refuses the foot row.
    cells_[Index(kFootRow, column)] = Cell{static_cast<std::uint8_t>(c), attribute};
  }
}

std::string Screen::RowCodes(int row) const {
  std::string codes;
  for (int column = 1; column <= kScreenColumns; ++column) {
    codes.push_back(static_cast<char>(At(row, column).character));
  }
  return codes;
}

std::string Screen::RowText(int row) const {
  return Cp437ToUtf8(RowCodes(row));
}

}  // namespace pk
