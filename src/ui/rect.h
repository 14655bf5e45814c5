#pragma once

#include <algorithm>

namespace pk {

// A cell of the screen, 1-based.
struct Point {
  int row = 0;
  int column = 0;
  bool operator==(const Point&) const = default;
};

// An area of the screen: columns left..right and rows top..bottom, 1-based and inclusive.
// A rectangle whose right lies left of its left (or bottom above top) holds no cell.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
  constexpr bool Empty() const { return left > right || top > bottom; }
  constexpr bool Contains(Point cell) const {
    return cell.column >= left && cell.column <= right && cell.row >= top && cell.row <= bottom;
  }
  // The cells that lie in both.
  constexpr Rect Intersection(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace pk
