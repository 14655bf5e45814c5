#include "ui/foot_line.h"

#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/window.h"

namespace pk {
namespace {

std::string FootText(const Screen& screen) {
  std::string text = screen.RowText(kFootRow);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(FootLine, ActivityOverNoticeOverBase) {
  Screen screen;
  FootLine foot(screen);
  foot.SetBase("MIDI output: capture");
  EXPECT_EQ(FootText(screen), " MIDI output: capture");
  EXPECT_EQ(screen.At(kFootRow, 80).attribute, 0x17);  // the whole row, white on blue

  foot.ShowNotice("Nothing to play.");
  EXPECT_EQ(FootText(screen), " Nothing to play.");
  EXPECT_EQ(screen.At(kFootRow, 1).attribute, 0x47);  // white on red
  foot.SetBase("MIDI output off.");  // the output changed meanwhile: the notice stays
  EXPECT_EQ(FootText(screen), " Nothing to play.");
  foot.DropNotice();
  EXPECT_EQ(FootText(screen), " MIDI output off.");

  foot.ShowNotice("Old news.");
  {
    const FootActivity sending(foot, "Sending...");
    EXPECT_EQ(FootText(screen), " Sending...");
    EXPECT_EQ(screen.At(kFootRow, 1).attribute, 0x17);
    {
      const FootActivity playing(foot, "Playing...");
      EXPECT_EQ(FootText(screen), " Playing...");
    }
    EXPECT_EQ(FootText(screen), " Sending...");
  }
  EXPECT_EQ(FootText(screen), " MIDI output off.") << "an activity ends the notice before it";
}

TEST(FootLine, ColoursFollowOffsetAndMonochromeRule) {
  struct Case {
    int offset;
    bool colourDisplay;
    int plain, warning;
  };
  const Case cases[] = {
      {0, true, 0x17, 0x47},
      {8, true, 0x1F, 0x4F},
      {0, false, 0x70, 0x70},
      {8, false, 0x78, 0x78},
  };
  for (const auto& c : cases) {
    Screen screen;
    FootLine foot(screen);
    screen.colours.offset = c.offset;
    screen.colours.colourDisplay = c.colourDisplay;
    screen.TextColours(2, 5);
    foot.SetBase("base");
    EXPECT_EQ(screen.At(kFootRow, 1).attribute, c.plain) << c.offset << c.colourDisplay;
    foot.ShowNotice("notice");
    EXPECT_EQ(screen.At(kFootRow, 1).attribute, c.warning) << c.offset << c.colourDisplay;
    EXPECT_EQ(screen.CurrentAttribute(), 0x52) << "the current colours are left alone";
  }
}

TEST(FootLine, LongTextIsCutAtTheLastColumn) {
  Screen screen;
  FootLine foot(screen);
  foot.SetBase("MIDI output: jack:" + std::string(70, 'x'));
  EXPECT_EQ(screen.RowText(kFootRow), " MIDI output: jack:" + std::string(60, 'x') + "~");
  foot.SetBase("╔ short");  // UTF-8 in, code page 437 on the screen
  EXPECT_EQ(screen.At(kFootRow, 2).character, 0xC9);
}

// The marker stands at the right end beside the base or a notice, a long text cut before
// it; an activity covers it.
TEST(FootLine, MarkerKeepsTheRightEnd) {
  Screen screen;
  FootLine foot(screen);
  foot.SetBase("MIDI output: capture");
  foot.SetMarker("Changed: 3");
  EXPECT_EQ(screen.RowText(kFootRow),
            " MIDI output: capture" + std::string(48, ' ') + "Changed: 3 ");
  foot.ShowNotice(std::string(80, 'n'));
  EXPECT_EQ(screen.RowText(kFootRow), " " + std::string(66, 'n') + "~ Changed: 3 ");
  {
    const FootActivity playing(foot, "Playing...");
    EXPECT_EQ(FootText(screen), " Playing...");
  }
  foot.DropNotice();
  foot.SetMarker("");
  EXPECT_EQ(FootText(screen), " MIDI output: capture");
}

// A screen kept while the foot said one thing and put back after it changed must not
// bring the old text back; and nothing but the foot line writes row 25.
TEST(FootLine, PutBacksClearsAndDrawingLeaveTheRowAlone) {
  test::UiHarness h;
  Screen& screen = h.ctx.screen;
  FootLine& foot = h.ctx.foot;
  foot.SetBase("base");
  const Grid beforeActivity = screen.Cells();
  {
    const FootActivity busy(foot, "busy");
    screen.PutText(1, 1, "page", 0x1F);
    screen.SaveScreen(1);
  }
  const Grid keptDuringActivity = screen.SavedBuffer(1);
  ASSERT_EQ(h.RowTrimmed(kFootRow), " base");

  screen.RestoreScreen(1);
  EXPECT_EQ(h.Text(1, 1, 4), "page");
  EXPECT_EQ(h.RowTrimmed(kFootRow), " base");
  screen.SetCells(keptDuringActivity);
  EXPECT_EQ(h.RowTrimmed(kFootRow), " base");
  screen.SetCells(beforeActivity);
  EXPECT_EQ(h.Text(1, 1, 4), "    ");
  screen.ClearScreen();
  EXPECT_EQ(h.RowTrimmed(kFootRow), " base");

  const Grid drawn = screen.Cells();
  screen.PutText(kFootRow, 1, "stray", 0x4E);
  screen.MoveCursor(kPageRows, 78);
  screen.PrintText("wraps");  // the end of it would fall on row 25
  // The shadow would fall on row 25.
  DrawWindow(screen, h.terminal, h.clock, {10, 20, 30, 23}, "",
             {FrameStyle::Double, WindowFlags::Shadow, {15, 1}});
  screen.ScrollRegion({1, 20, 80, 25}, 1, ScrollDirection::Up);
  for (int column = 1; column <= kScreenColumns; ++column) {
    const auto at = static_cast<std::size_t>((kFootRow - 1) * kScreenColumns + column - 1);
    ASSERT_EQ(screen.Cells()[at], drawn[at]) << "column " << column;
  }

  foot.Blank();
  EXPECT_EQ(h.RowTrimmed(kFootRow), "");
  EXPECT_EQ(h.Attr(kFootRow, 40), 0x07);
}

}  // namespace
}  // namespace pk
