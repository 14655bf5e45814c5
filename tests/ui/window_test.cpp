/*
 * Checks DrawWindow on a harness screen filled with dots. Each test draws one window and reads
 * back cell text with Text(row, column, count) and colours with Attr(row, column). A Rect gives
 * the left, top, right and bottom of the inside area. The tests cover frame glyphs, colour
 * packing, when a title fits, where the shadow goes, and that a growing window ends on the same
 * cells as a direct draw, sleeping on the harness clock before each present.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/ui_harness.h"

namespace pk {
namespace {

// Fills all kScreenRows rows, counted from 1, so any cell the window leaves alone still reads as c
// with this attribute; this shows up stray writes.
void FillScreen(test::UiHarness& h, char c, std::uint8_t attribute) {
  for (int row = 1; row <= kScreenRows; ++row) {
    h.ctx.screen.PutText(row, 1, std::string(kScreenColumns, c), attribute);
  }
}

void Draw(test::UiHarness& h, const Rect& inside, std::string_view title, const WindowLook& look) {
  DrawWindow(h.ctx.screen, h.terminal, h.clock, inside, title, look);
}

WindowLook Look(FrameStyle frame, WindowFlags flags, int fg, int bg) {
  return {frame, flags, {fg, bg}};
}

struct StyleCase {
  FrameStyle style;
  const char* top;
  const char* middle;
  const char* bottom;
};

TEST(DrawWindow, FrameStylesDrawOneCellOutsideTheInsideArea) {
  // Inside {5, 3, 8, 4} spans columns 5-8 and rows 3-4, so each expected string is the six cells
  // of columns 4-9 on rows 2 to 5.
  const StyleCase cases[] = {
      {FrameStyle::Blank, "      ", "      ", "      "},
      {FrameStyle::Single, "┌────┐", "│    │", "└────┘"},
      {FrameStyle::Double, "╔════╗", "║    ║", "╚════╝"},
      {FrameStyle::DoubleSides, "╓────╖", "║    ║", "╙────╜"},
      {FrameStyle::DoubleTopAndBottom, "╒════╕", "│    │", "╘════╛"},
      // A number from outside the styles must not read past the frame table.
      {static_cast<FrameStyle>(9), "╒════╕", "│    │", "╘════╛"},
  };
  for (const auto& c : cases) {
    test::UiHarness h;
    FillScreen(h, '.', 0x07);
    SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(c.style));
    Draw(h, {5, 3, 8, 4}, "", Look(c.style, WindowFlags::None, 14, 1));
    EXPECT_EQ(h.Text(2, 4, 6), c.top);
    EXPECT_EQ(h.Text(3, 4, 6), c.middle);
    EXPECT_EQ(h.Text(4, 4, 6), c.middle);
    EXPECT_EQ(h.Text(5, 4, 6), c.bottom);
    // Nothing outside the window is touched.
    EXPECT_EQ(h.Text(1, 3, 8), "........");
    EXPECT_EQ(h.Text(6, 3, 8), "........");
    EXPECT_EQ(h.Text(3, 3, 1), ".");
    EXPECT_EQ(h.Text(3, 10, 1), ".");
    // Foreground 14 on background 1 packs as 1 * 16 + 14 = 0x1E, on a frame corner and on an
    // inside cell alike.
    EXPECT_EQ(h.Attr(2, 4), 0x1E);
    EXPECT_EQ(h.Attr(4, 6), 0x1E);
  }
}

TEST(DrawWindow, LeavesCursorAndColoursAlone) {
  test::UiHarness h;
  h.ctx.screen.TextColours(2, 5);
  h.ctx.screen.MoveCursor(20, 30);
  Draw(h, {10, 5, 30, 9}, "Box",
       Look(FrameStyle::Double, WindowFlags::Grow | WindowFlags::Shadow, 15, 4));
  EXPECT_EQ(h.ctx.screen.CursorRow(), 20);
  EXPECT_EQ(h.ctx.screen.CursorColumn(), 30);
  // 0x52 is background 5 over foreground 2, the colours set before the draw.
  EXPECT_EQ(h.ctx.screen.CurrentAttribute(), 0x52);
}

TEST(DrawWindow, BlinkingForegroundSetsTheBlinkBitAndBackgroundIsTakenModEight) {
  test::UiHarness h;
  Draw(h, {5, 5, 6, 5}, "", Look(FrameStyle::Single, WindowFlags::None, 20, 9));
  // Foreground 20 is above 15, so it sets 0x80 and keeps 20 - 16 = 4; background 9 becomes 9 mod 8
  // = 1, giving 0x94.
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
    test::UiHarness h;
    Draw(h, {11, 6, 18, 6}, c.title, Look(FrameStyle::Single, WindowFlags::None, 7, 0));
    EXPECT_EQ(h.Text(5, 10, 10), c.top) << c.title;
  }
  test::UiHarness h;
  // Widening the inside to 9 lets a six-letter title in, since 6 + 2 = 8 is under 9.
  Draw(h, {11, 6, 19, 6}, "Sixchr", Look(FrameStyle::Single, WindowFlags::None, 7, 0));
  EXPECT_EQ(h.Text(5, 10, 11), "┌[Sixchr]─┐");
}

TEST(DrawWindow, ShadowLiesTwoColumnsLeftAndOneRowBelowInBlack) {
  test::UiHarness h;
  FillScreen(h, '.', 0x37);
  Draw(h, {10, 5, 20, 8}, "", Look(FrameStyle::Single, WindowFlags::Shadow, 15, 1));
  // Window covers rows 4-9, columns 9-21.
  for (int row = 5; row <= 9; ++row) {
    // Columns 7 and 8 on rows 5 to 9 are shadow blanks; column 6 stays a dot and column 9 is the
    // left frame.
    EXPECT_EQ(h.Text(row, 6, 4), row == 9 ? ".  └" : ".  │") << row;
    EXPECT_EQ(h.Attr(row, 7), 0x0F) << row;
  }
  EXPECT_EQ(h.Text(4, 6, 4), "...┌");  // no shadow beside the top line
  // The bottom shadow on row 10 runs from column 7 to 19, two short of the right frame at 21, so
  // columns 20 onward keep their dots.
  EXPECT_EQ(h.Text(10, 6, 17), "." + std::string(13, ' ') + "...");
  EXPECT_EQ(h.Attr(10, 19), 0x0F);
  EXPECT_EQ(h.Attr(10, 20), 0x37);
  EXPECT_EQ(h.Text(11, 6, 3), "...");
  EXPECT_EQ(h.Text(5, 22, 1), ".");  // nothing on the right
}

TEST(DrawWindow, GrowingWindowEndsExactlyAsOneDrawnAtOnceAndIsPacedByTheClock) {
  for (WindowFlags shadow : {WindowFlags::None, WindowFlags::Shadow}) {
    SCOPED_TRACE(HasFlag(shadow, WindowFlags::Shadow) ? "with shadow" : "without shadow");
    test::UiHarness grown;
    test::UiHarness direct;
    for (auto* h : {&grown, &direct}) {
      FillScreen(*h, '.', 0x07);
    }
    const Rect inside{4, 2, 79, 23};
    Draw(grown, inside, "Grown", Look(FrameStyle::Double, WindowFlags::Grow | shadow, 14, 1));
    Draw(direct, inside, "Grown", Look(FrameStyle::Double, shadow, 14, 1));
    EXPECT_EQ(grown.Dump(), direct.Dump());
    EXPECT_TRUE(grown.ctx.screen.Cells() == direct.ctx.screen.Cells());

    // The grown draw sleeps and presents once per step, more than five times in under 100 ms in
    // all, while the direct draw never sleeps.
    EXPECT_GT(grown.clock.sleeps.size(), 5u);
    EXPECT_EQ(grown.terminal.presents, static_cast<int>(grown.clock.sleeps.size()));
    EXPECT_LT(grown.clock.TotalSlept(), std::chrono::milliseconds(100));
    EXPECT_TRUE(direct.clock.sleeps.empty());
  }
}

TEST(DrawWindow, GrowthOfTinyOrOddWindowsEnds) {
  // A single cell, a 2x2 area, right before left, and bottom above top; each must finish growing
  // and still put the top-left corner one cell up and left of the inside.
  const Rect cases[] = {{10, 10, 10, 10}, {10, 10, 11, 11}, {10, 10, 8, 10}, {10, 10, 12, 7}};
  for (const Rect& c : cases) {
    test::UiHarness h;
    Draw(h, c, "", Look(FrameStyle::Single, WindowFlags::Grow | WindowFlags::Shadow, 7, 0));
    EXPECT_EQ(h.Text(c.top - 1, c.left - 1, 1), "┌") << c.left << "," << c.right;
  }
}

}  // namespace
}  // namespace pk
