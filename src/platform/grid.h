#pragma once

#include <array>
#include <cstdint>

namespace pk {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// One character cell: a code page 437 code and an attribute byte
// (background * 16 + foreground, plus 128 for blink).
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// The whole screen as a value: saving a buffer is a copy.
using Grid = std::array<Cell, kScreenRows * kScreenColumns>;

enum class CursorShape { Underline, HalfBlock, Hidden };

// What a terminal shows: the cells and the cursor (1-based). The screen model
// implements it; the terminal backend only reads it.
class GridView {
 public:
  virtual const Grid& Cells() const = 0;
  virtual int CursorRow() const = 0;
  virtual int CursorColumn() const = 0;
  virtual CursorShape Cursor() const = 0;

 protected:
  GridView() = default;
  GridView(const GridView&) = default;
  GridView& operator=(const GridView&) = default;
  ~GridView() = default;
};

}  // namespace pk
