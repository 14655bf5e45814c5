#include "ui/screen.h"

#include <algorithm>
#include <cstddef>

#include "platform/cp437.h"

namespace pk {
namespace {

bool OnScreen(int row, int column) {
  return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}

bool OnPage(int row, int column) {
  return OnScreen(row, column) && row <= kPageRows;
}

std::size_t Index(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

constexpr auto kPageCells = static_cast<std::ptrdiff_t>(kPageRows * kScreenColumns);

}  // namespace

Screen::Screen() {
  cells_.fill(Cell{});
}

std::uint8_t Screen::Attribute(int fg, int bg) {
  int attribute = ((bg & 7) << 4) | (fg & 15);
  if (fg & 16) attribute |= 0x80;
  return static_cast<std::uint8_t>(attribute);
}

void Screen::TextColours(int fg, int bg) {
  attribute_ = Attribute(fg, bg);
}

void Screen::SetColours(int& fg, int& bg) {
  DisplayColours(fg, bg);
  TextColours(fg, bg);
}

void Screen::DisplayColours(int& fg, int& bg) const {
  if (!colours.colourDisplay) {
    fg = colours.offset;
    bg = 7;
  }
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
  buffers_[static_cast<std::size_t>(buffer & 1)] = cells_;
}

void Screen::RestoreScreen(int buffer) {
  SetCells(buffers_[static_cast<std::size_t>(buffer & 1)]);
}

void Screen::SetCells(const Grid& cells) {
  std::copy(cells.begin(), cells.begin() + kPageCells, cells_.begin());
}

void Screen::ScrollRegion(int left, int top, int right, int bottom, int lines,
                          ScrollDirection direction) {
  left = std::max(left, 1);
  top = std::max(top, 1);
  right = std::min(right, kScreenColumns);
  bottom = std::min(bottom, kPageRows);
  if (left > right || top > bottom) return;
  const Cell blank{' ', At(top, left).attribute};
  const int height = bottom - top + 1;
  if (lines <= 0 || lines >= height) lines = height;
  for (int step = 0; step < height; ++step) {
    const int row = direction == ScrollDirection::Up ? top + step : bottom - step;
    const int from = direction == ScrollDirection::Up ? row + lines : row - lines;
    for (int column = left; column <= right; ++column) {
      const bool inside = from >= top && from <= bottom;
      Put(row, column, inside ? At(from, column) : blank);
    }
  }
}

void Screen::ChooseColourScheme(std::string_view commandLine, bool isColourAdapter) {
  bool forceMono = false;
  std::string upper(commandLine);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (const auto at = upper.find("V="); at != std::string::npos) {
    const std::string option = upper.substr(at, 4);
    if (option.find('M') != std::string::npos) forceMono = true;
    if (option.find('B') != std::string::npos) colours.offset = 8;
  }
  colours.colourDisplay = isColourAdapter && !forceMono;
  if (colours.colourDisplay) {
    colours.frameFg = 3, colours.frameBg = 0;
    colours.choicesFg = 7, colours.choicesBg = 1;
    colours.infoFg = 7, colours.infoBg = 3;
  } else {
    colours.frameFg = 2, colours.frameBg = 0;
    colours.choicesFg = 2, colours.choicesBg = 0;
    colours.infoFg = -colours.offset, colours.infoBg = 7;
  }
}

Cell Screen::At(int row, int column) const {
  return OnScreen(row, column) ? cells_[Index(row, column)] : Cell{};
}

void Screen::Put(int row, int column, Cell cell) {
  if (OnPage(row, column)) cells_[Index(row, column)] = cell;
}

void Screen::PutText(int row, int column, std::string_view cp437, std::uint8_t attribute) {
  for (char c : cp437) Put(row, column++, Cell{static_cast<std::uint8_t>(c), attribute});
}

void Screen::PutFootRow(std::string_view cp437, std::uint8_t attribute) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    const auto at = static_cast<std::size_t>(column - 1);
    const char c = at < cp437.size() ? cp437[at] : ' ';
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
