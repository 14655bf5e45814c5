/*
 * Drives MainMenu through a scripted test::Harness and checks the return value, screen cells,
 * attributes and recorded sleeps it leaves. RunMainMenu queues keys and runs the menu once. Look
 * reports which of the six entries wears a given highlight attribute, and the information panel's
 * title. Several tests run MainMenu more than once on one harness, so the screen one run leaves is
 * where the next run starts.
 */
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/keys.h"
#include "support/golden.h"
#include "support/harness.h"

namespace pk {
namespace {

// Runs MainMenu once with the given keys; returns its result or -1 when the keys ran out.
int RunMainMenu(test::Harness& h, std::initializer_list<Key> keys) {
  h.Keys(keys);
  // Stays -1 when RunCode stops the menu because the keys ran out, since the assignment inside the
  // lambda never happens.
  int result = -1;
  h.RunCode([&] { result = MainMenu(h.ctx); });
  return result;
}

TEST(MainMenu, FirstScreenMatchesTheStoredScreen) {
  test::Harness h;
  EXPECT_EQ(RunMainMenu(h, {}), -1);
  test::ExpectGolden(h, "app/golden/main_menu.txt");
}

// The entry carrying the information panel's colours, and the panel's first line.
struct MenuLook {
  int highlighted = 0;
  std::string infoTitle;
};

MenuLook Look(const test::Harness& h, int highlightAttr) {
  MenuLook look;
  for (int entry = 1; entry <= 6; ++entry) {
    if (h.Attr(11 + entry, 21) == highlightAttr && h.Attr(11 + entry, 36) == highlightAttr) {
      // A second matching entry turns the result into -1, so two highlighted rows fail the
      // comparison instead of passing as one.
      look.highlighted = look.highlighted == 0 ? entry : -1;
    }
  }
  // Reads 35 columns from row 9, column 42, and strips trailing blanks so the title compares
  // without its padding.
  look.infoTitle = h.Text(9, 42, 35);
  while (!look.infoTitle.empty() && look.infoTitle.back() == ' ') look.infoTitle.pop_back();
  return look;
}

TEST(MainMenu, KeysMoveTheHighlightAndChoose) {
  struct Case {
    std::vector<Key> keys;
    int result;  // -1: still waiting
    int highlighted;
    const char* infoTitle;
  };
  using namespace key;
  // Up from entry 1 wraps to 6, and six Downs wrap back to 1. Digits outside 1 to 6 and the paging
  // keys leave entry 1 highlighted. Esc returns 6, as choosing Quit does.
  const Case cases[] = {
      {{}, -1, 1, "Edit Preset"},
      {{kDown}, -1, 2, "Edit Channel"},
      {{kUp}, -1, 6, "Quit"},
      {{kUp, kDown}, -1, 1, "Edit Preset"},
      {{kDown, kDown, kDown, kDown, kDown, kDown}, -1, 1, "Edit Preset"},
      {{kDown, kDown, kDown}, -1, 4, "File Utilities"},
      {{kDown, kDown, kDown, kDown}, -1, 5, "Configure"},
      {{kDown, kDown, kEnter}, 3, 3, "Set Midi Options"},
      {{kEsc}, 6, 6, "Quit"},
      {{Typed('3')}, 3, 3, "Set Midi Options"},
      {{Typed('7'), Typed('0'), kPgUp, kPgDn, kHome, kEnd}, -1, 1, "Edit Preset"},
      {{kDown, kEnter}, 2, 2, "Edit Channel"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    test::Harness h;
    for (const auto& k : c.keys) h.terminal.keys.push_back(k);
    int result = -1;
    h.RunCode([&] { result = MainMenu(h.ctx); });
    EXPECT_EQ(result, c.result) << "case " << i;
    // 0x37 is the highlight that MonochromeAndBrightSchemes also expects for a colour adapter with
    // plain colours.
    const MenuLook look = Look(h, 0x37);
    EXPECT_EQ(look.highlighted, c.highlighted) << "case " << i;
    EXPECT_EQ(look.infoTitle, c.infoTitle) << "case " << i;
  }
}

TEST(MainMenu, ComesBackFromBufferZeroAsTheUserLeftIt) {
  test::Harness h;
  EXPECT_EQ(RunMainMenu(h, {key::kDown, key::kDown, key::kDown, key::kEnter}), 4);
  const Grid left = h.ctx.screen.Cells();
  h.ctx.screen.ClearScreen();
  h.ctx.screen.colours.offset = 8;  // changed meanwhile, e.g. by the configure screen
  EXPECT_EQ(RunMainMenu(h, {}), -1);
  // The second run starts from a cleared screen and a changed offset, yet it must put back exactly
  // the cells the first run left.
  EXPECT_TRUE(h.ctx.screen.Cells() == left);

  // Only what later moves print shows the new offset.
  EXPECT_EQ(RunMainMenu(h, {key::kDown}), -1);
  // Down moves from entry 4 (row 15) to 5 (row 16), and both are repainted with offset 8: 0x17 + 8
  // = 0x1F and 0x37 + 8 = 0x3F. Row 13 is not repainted, so it keeps 0x17.
  EXPECT_EQ(h.Attr(15, 21), 0x1F);
  EXPECT_EQ(h.Attr(16, 21), 0x3F);
  EXPECT_EQ(h.Attr(13, 21), 0x17);
  EXPECT_EQ(h.Text(9, 42, 9), "Configure");
}

TEST(MainMenu, MonochromeAndBrightSchemes) {
  struct Case {
    bool adapter;
    ColourChoice choice;
    int choiceAttr, highlightAttr, frameAttr, logoAttr, footAttr;
  };
  const ColourChoice plain{}, mono{.mono = true}, bright{.bright = true};
  const ColourChoice both{.mono = true, .bright = true};
  // Without a colour adapter, plain gets the mono attributes. Bright adds 8 in colour (0x17 to
  // 0x1F, 0x03 to 0x0B). With mono and bright the highlight stays 0x70 while the foot becomes
  // 0x78. The shade is 0x70 in every case.
  const Case cases[] = {
      {true, plain, 0x17, 0x37, 0x03, 0x07, 0x17},  {true, bright, 0x1F, 0x3F, 0x0B, 0x0F, 0x1F},
      {false, plain, 0x02, 0x70, 0x02, 0x07, 0x70}, {true, mono, 0x02, 0x70, 0x02, 0x07, 0x70},
      {true, both, 0x0A, 0x70, 0x0A, 0x0F, 0x78},
  };
  for (const auto& c : cases) {
    test::Harness h;
    h.terminal.colourAdapter = c.adapter;
    h.ctx.colourChoice = c.choice;
    RunMainMenu(h, {});
    SCOPED_TRACE(testing::Message() << "mono " << c.choice.mono << " bright " << c.choice.bright
                                    << " adapter " << c.adapter);
    EXPECT_EQ(h.Attr(13, 21), c.choiceAttr);
    EXPECT_EQ(h.Attr(12, 21), c.highlightAttr);
    EXPECT_EQ(h.Attr(9, 42), c.highlightAttr);
    EXPECT_EQ(h.Attr(2, 1), c.logoAttr);
    EXPECT_EQ(h.Attr(24, 40), c.frameAttr);
    EXPECT_EQ(h.Attr(5, 40), 0x70);  // the shade
    EXPECT_EQ(h.Attr(25, 1), c.footAttr);
  }
}

TEST(MainMenu, PausesBetweenHighlightAndInformation) {
  test::Harness h;
  RunMainMenu(h, {key::kDown, key::kUp});
  ASSERT_EQ(h.clock.sleeps.size(), 2u);
  // Two moves record two sleeps. The first lasts 1/28 s, which integer division makes 35714
  // microseconds.
  EXPECT_EQ(h.clock.sleeps[0], std::chrono::microseconds(1'000'000 / 28));
}

}  // namespace
}  // namespace pk
