#include "ui/window.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/harness.h"

namespace pk {
namespace {

void FillScreen(test::Harness& h, char c, std::uint8_t attribute) {
  for (int row = 1; row <= kScreenRows; ++row) {
    h.ctx.screen.PutText(row, 1, std::string(kScreenColumns, c), attribute);
  }
}

struct StyleCase {
  int style;
  const char* top;
  const char* middle;
  const char* bottom;
};

TEST(DrawWindow, FrameStylesDrawOneCellOutsideTheInsideArea) {
  const StyleCase cases[] = {
      {0, "      ", "      ", "      "}, {1, "┌────┐", "│    │", "└────┘"},
      {2, "╔════╗", "║    ║", "╚════╝"}, {3, "╓────╖", "║    ║", "╙────╜"},
      {4, "╒════╕", "│    │", "╘════╛"}, {9, "╒════╕", "│    │", "╘════╛"},
  };
  for (const auto& c : cases) {
    test::Harness h;
    FillScreen(h, '.', 0x07);
    DrawWindow(h.ctx, 5, 3, 8, 4, "", c.style, 0, 14, 1);
    EXPECT_EQ(h.Text(2, 4, 6), c.top) << c.style;
    EXPECT_EQ(h.Text(3, 4, 6), c.middle) << c.style;
    EXPECT_EQ(h.Text(4, 4, 6), c.middle) << c.style;
    EXPECT_EQ(h.Text(5, 4, 6), c.bottom) << c.style;
    // Nothing outside the window is touched.
    EXPECT_EQ(h.Text(1, 3, 8), "........") << c.style;
    EXPECT_EQ(h.Text(6, 3, 8), "........") << c.style;
    EXPECT_EQ(h.Text(3, 3, 1), ".") << c.style;
    EXPECT_EQ(h.Text(3, 10, 1), ".") << c.style;
    EXPECT_EQ(h.Attr(2, 4), 0x1E) << c.style;
    EXPECT_EQ(h.Attr(4, 6), 0x1E) << c.style;
  }
}

TEST(DrawWindow, LeavesCursorAndColoursAlone) {
  test::Harness h;
  h.ctx.screen.TextColours(2, 5);
  h.ctx.screen.MoveCursor(20, 30);
  DrawWindow(h.ctx, 10, 5, 30, 9, "Box", 2, 3, 15, 4);
  EXPECT_EQ(h.ctx.screen.CursorRow(), 20);
  EXPECT_EQ(h.ctx.screen.CursorColumn(), 30);
  EXPECT_EQ(h.ctx.screen.CurrentAttribute(), 0x52);
}

TEST(DrawWindow, BlinkingForegroundSetsTheBlinkBitAndBackgroundIsTakenModEight) {
  test::Harness h;
  DrawWindow(h.ctx, 5, 5, 6, 5, "", 1, 0, 20, 9);
  EXPECT_EQ(h.Attr(4, 4), 0x80 | 0x10 | 4);
}

TEST(DrawWindow, TitleIsShownOnlyWhenItFitsTheTopLine) {
  struct Case {
    const char* title;
    const char* top;
  };
  // Inside width 8: a title shows when its length + 2 is less than 8.
  const Case cases[] = {
      {"Files", "┌[Files]─┐"},
      {"Longer", "┌────────┐"},
      {"", "┌────────┐"},
  };
  for (const auto& c : cases) {
    test::Harness h;
    DrawWindow(h.ctx, 11, 6, 18, 6, c.title, 1, 0, 7, 0);
    EXPECT_EQ(h.Text(5, 10, 10), c.top) << c.title;
  }
  test::Harness h;
  DrawWindow(h.ctx, 11, 6, 19, 6, "Sixchr", 1, 0, 7, 0);
  EXPECT_EQ(h.Text(5, 10, 11), "┌[Sixchr]─┐");
}

TEST(DrawWindow, ShadowLiesTwoColumnsLeftAndOneRowBelowInBlack) {
  test::Harness h;
  FillScreen(h, '.', 0x37);
  DrawWindow(h.ctx, 10, 5, 20, 8, "", 1, 2, 15, 1);
  // Window covers rows 4-9, columns 9-21.
  for (int row = 5; row <= 9; ++row) {
    EXPECT_EQ(h.Text(row, 6, 4), row == 9 ? ".  └" : ".  │") << row;
    EXPECT_EQ(h.Attr(row, 7), 0x0F) << row;
  }
  EXPECT_EQ(h.Text(4, 6, 4), "...┌");  // no shadow beside the top line
  EXPECT_EQ(h.Text(10, 6, 17), "." + std::string(13, ' ') + "...");
  EXPECT_EQ(h.Attr(10, 19), 0x0F);
  EXPECT_EQ(h.Attr(10, 20), 0x37);
  EXPECT_EQ(h.Text(11, 6, 3), "...");
  EXPECT_EQ(h.Text(5, 22, 1), ".");  // nothing on the right
}

TEST(DrawWindow, GrowingWindowEndsExactlyAsOneDrawnAtOnceAndIsPacedByTheClock) {
  for (int shadow : {0, 2}) {
    test::Harness grown;
    test::Harness direct;
    for (auto* h : {&grown, &direct}) {
      FillScreen(*h, '.', 0x07);
    }
    DrawWindow(grown.ctx, 4, 2, 79, 23, "Grown", 2, 1 | shadow, 14, 1);
    DrawWindow(direct.ctx, 4, 2, 79, 23, "Grown", 2, shadow, 14, 1);
    EXPECT_EQ(grown.Dump(), direct.Dump()) << shadow;
    EXPECT_TRUE(grown.ctx.screen.Cells() == direct.ctx.screen.Cells()) << shadow;

    EXPECT_GT(grown.clock.sleeps.size(), 5u);
    EXPECT_EQ(grown.terminal.presents, static_cast<int>(grown.clock.sleeps.size()));
    EXPECT_LT(grown.clock.TotalSlept(), std::chrono::milliseconds(100));
    EXPECT_TRUE(direct.clock.sleeps.empty());
  }
}

TEST(DrawWindow, GrowthOfTinyOrOddWindowsEnds) {
  struct Case {
    int left, top, right, bottom;
  };
  const Case cases[] = {{10, 10, 10, 10}, {10, 10, 11, 11}, {10, 10, 8, 10}, {10, 10, 12, 7}};
  for (const auto& c : cases) {
    test::Harness h;
    DrawWindow(h.ctx, c.left, c.top, c.right, c.bottom, "", 1, 3, 7, 0);
    EXPECT_EQ(h.Text(c.top - 1, c.left - 1, 1), "┌") << c.left << "," << c.right;
  }
}

}  // namespace
}  // namespace pk
