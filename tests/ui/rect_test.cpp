/*
 * Checks Rect, whose fields run left, top, right, bottom with both edges counted as inside,
 * against Point cells given as row then column. One test covers size, membership and emptiness;
 * the other takes each intersection both ways round.
 */
#include "ui/rect.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(Rect, SizeAndCellsAreInclusive) {
  // Columns 3 to 7 and rows 2 to 4: width 7 - 3 + 1 = 5, height 4 - 2 + 1 = 3.
  const Rect r{3, 2, 7, 4};
  EXPECT_EQ(r.Width(), 5);
  EXPECT_EQ(r.Height(), 3);
  EXPECT_FALSE(r.Empty());
  struct Case {
    Point cell;
    bool inside;
  };
  const Case cases[] = {
      {{2, 3}, true},  {{4, 7}, true},  {{3, 5}, true},  {{1, 3}, false},
      {{5, 3}, false}, {{2, 2}, false}, {{2, 8}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.Contains(c.cell), c.inside) << c.cell.row << "," << c.cell.column;
  }
  EXPECT_TRUE((Rect{5, 1, 4, 1}).Empty());
  EXPECT_TRUE((Rect{1, 5, 1, 4}).Empty());
  EXPECT_FALSE((Rect{1, 5, 1, 4}).Contains({5, 1}));
}

TEST(Rect, IntersectionKeepsTheCommonCells) {
  struct Case {
    Rect a, b, common;
    bool empty;
  };
  // The last case starts at column 6 and ends at 5: the result is kept as it is, not collapsed,
  // and counts as empty.
  const Case cases[] = {
      {{1, 1, 80, 24}, {1, 20, 80, 25}, {1, 20, 80, 24}, false},
      {{1, 1, 80, 24}, {-3, 0, 4, 5}, {1, 1, 4, 5}, false},
      {{1, 1, 5, 5}, {5, 5, 9, 9}, {5, 5, 5, 5}, false},
      {{1, 1, 5, 5}, {6, 1, 9, 5}, {6, 1, 5, 5}, true},
  };
  for (const auto& c : cases) {
    const Rect common = c.a.Intersection(c.b);
    EXPECT_EQ(common, c.common) << common.left << "," << common.top << "," << common.right << ","
                                << common.bottom;
    EXPECT_EQ(common.Empty(), c.empty);
    EXPECT_EQ(c.b.Intersection(c.a), common);
  }
}

}  // namespace
}  // namespace pk
