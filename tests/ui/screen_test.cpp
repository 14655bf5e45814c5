/*
 * Exercises Screen, a grid of cells that each hold a code page 437 character and an attribute
 * byte, together with the UTF-8 conversions it relies on. Tests write through the cursor or
 * PutText and read back with At, RowText and the cursor getters. The colour tests set the public
 * colours member directly before calling the methods under test.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/ui_harness.h"

namespace pk {
namespace {

TEST(Cp437, EveryCodeRoundTripsThroughUtf8) {
  // Code 0 is left out; codes 1 to 255 must each survive the trip to Unicode and back.
  for (int code = 1; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(c)), c) << code;
  }
  // Each UTF-8 box character, however many bytes it takes, becomes one byte.
  EXPECT_EQ(Utf8ToCp437("╔═╗│░▒▓█↕"), "\xC9\xCD\xBB\xB3\xB0\xB1\xB2\xDB\x12");
}

TEST(Screen, PrintTextStoresCodePageCodesInCurrentColours) {
  Screen screen;
  screen.TextColours(15, 1);
  screen.MoveCursor(3, 5);
  screen.PrintText("┌─┐ ok");
  EXPECT_EQ(screen.At(3, 5).character, 0xDA);
  EXPECT_EQ(screen.At(3, 6).character, 0xC4);
  EXPECT_EQ(screen.At(3, 9).character, 'o');
  // Foreground 15 and background 1 pack as 0x1F, with the background in the high nibble.
  EXPECT_EQ(screen.At(3, 5).attribute, 0x1F);
  // Six characters from column 5 leave the cursor at 11, so each multibyte box character takes one
  // cell.
  EXPECT_EQ(screen.CursorColumn(), 11);
}

TEST(Screen, SetColoursOnMonochromeHandsBackReplacedColours) {
  struct Case {
    bool colourDisplay;
    ColourPair shown;
    int attribute;
  };
  // With offset 8, a monochrome screen shows {7, 1} as {8, 7}, attribute 0x78; a colour screen
  // keeps {7, 1}, attribute 0x17.
  const Case cases[] = {{false, {8, 7}, 0x78}, {true, {7, 1}, 0x17}};
  for (const auto& c : cases) {
    Screen screen;
    screen.colours.colourDisplay = c.colourDisplay;
    screen.colours.offset = 8;
    // Only SetColours makes them current.
    EXPECT_EQ(screen.DisplayColours({7, 1}), c.shown) << c.colourDisplay;
    EXPECT_EQ(screen.CurrentAttribute(), 0x07) << c.colourDisplay;
    EXPECT_EQ(screen.SetColours({7, 1}), c.shown) << c.colourDisplay;
    EXPECT_EQ(screen.CurrentAttribute(), c.attribute) << c.colourDisplay;
  }
}

TEST(Screen, ColourSchemeFollowsTheChoiceAndTheAdapter) {
  struct Case {
    ColourChoice choice;
    bool adapter;
    int offsetBefore;
    int offsetAfter;
    bool colourDisplay;
  };
  const ColourChoice plain{}, mono{.mono = true}, bright{.bright = true};
  const ColourChoice both{.mono = true, .bright = true};
  // Taken together, the display is colour only with the adapter and without mono. Bright raises
  // the offset to 8, and an offset already at 8 stays there.
  const Case cases[] = {
      {plain, true, 0, 0, true},    {bright, true, 0, 8, true}, {plain, true, 8, 8, true},
      {mono, true, 8, 8, false},    {both, true, 0, 8, false},  {plain, false, 0, 0, false},
      {bright, false, 0, 8, false},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.colours.offset = c.offsetBefore;
    screen.ChooseColourScheme(c.choice, c.adapter);
    SCOPED_TRACE(testing::Message() << "mono " << c.choice.mono << " bright " << c.choice.bright
                                    << " adapter " << c.adapter);
    EXPECT_EQ(screen.colours.offset, c.offsetAfter);
    EXPECT_EQ(screen.colours.colourDisplay, c.colourDisplay);
    const ColourScheme& scheme = screen.colours.scheme;
    // The monochrome information panel is black, whatever the offset.
    EXPECT_EQ(scheme.infoFgFixed, !c.colourDisplay);
    EXPECT_EQ(scheme.info, c.colourDisplay ? (ColourPair{7, 3}) : (ColourPair{0, 7}));
  }
}

TEST(Screen, ScrollRegionMovesRowsAndBlanksInTopLeftAttribute) {
  Screen screen;
  for (int row = 1; row <= 5; ++row) {
    screen.PutText(row, 1, std::string(4, static_cast<char>('0' + row)),
                   static_cast<std::uint8_t>(0x10 + row));
  }
  // Columns 1 to 4 of rows 1 to 5 move up two. Rows 3 to 5 land on rows 1 to 3, and rows 4 and 5
  // are blanked in 0x11, row 1's attribute before the move.
  screen.ScrollRegion({1, 1, 4, 5}, 2, ScrollDirection::Up);
  EXPECT_EQ(screen.RowText(1).substr(0, 4), "3333");
  EXPECT_EQ(screen.RowText(3).substr(0, 4), "5555");
  EXPECT_EQ(screen.RowText(4).substr(0, 5), "     ");
  EXPECT_EQ(screen.At(5, 2).attribute, 0x11);

  screen.ScrollRegion({1, 1, 4, 5}, 1, ScrollDirection::Down);
  EXPECT_EQ(screen.RowText(2).substr(0, 4), "3333");
  EXPECT_EQ(screen.At(1, 1).attribute, 0x13);

  // A count of 0 blanks the whole region, here columns 2 to 3 of rows 2 to 3, in 0x13 taken from
  // cell (2, 2).
  screen.ScrollRegion({2, 2, 3, 3}, 0, ScrollDirection::Up);
  EXPECT_EQ(screen.RowText(2).substr(0, 4), "3  3");
  EXPECT_EQ(screen.At(3, 3).attribute, 0x13);
}

TEST(Screen, BuffersHoldOneScreenEach) {
  Screen screen;
  screen.PutText(1, 1, "menu", 0x1F);
  screen.SaveScreen(0);
  screen.PutText(1, 1, "pop1", 0x1F);
  screen.SaveScreen(1);
  screen.PutText(1, 1, "pop2", 0x1F);
  screen.SaveScreen(1);  // replaces, does not nest
  screen.ClearScreen();
  screen.RestoreScreen(1);
  EXPECT_EQ(screen.RowText(1).substr(0, 4), "pop2");
  screen.RestoreScreen(0);
  EXPECT_EQ(screen.RowText(1).substr(0, 4), "menu");
}

}  // namespace
}  // namespace pk
