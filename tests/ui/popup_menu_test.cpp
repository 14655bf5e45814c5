/*
 * Drives the pop-up menu and its key reader through the UI harness with scripted keys, then reads
 * back the drawn box, the highlight's place and colour, the pauses on the fake clock and the
 * outcome handed back. The helpers build lists whose entry 0 is an empty placeholder and whose
 * items read "Item 01" onward, placed at column 11, row 10 with colours 7 on 1. A run that ends
 * with the keys used up leaves the menu open and drawn; a run that returns has closed it. The
 * later tests add own keys: an act for extra keys, a first item, a closing check and a name finder
 * for typing.
 */
#include "ui/popup_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <vector>

#include "platform/keys.h"
#include "support/ui_harness.h"
#include "ui/menu_keys.h"
#include "ui/program_keys.h"

namespace pk {
namespace {

// Zero-padding keeps every name seven characters long up to 99, so Item 09 and Item 10 both fill
// the seven columns the tests read.
std::string ItemText(int number) {
  return (number < 10 ? "Item 0" : "Item ") + std::to_string(number);
}

MenuList Items(int count) {
  MenuList items{""};
  for (int i = 1; i <= count; ++i) items.push_back(ItemText(i));
  return items;
}

// Colours 7 on 1 draw items as 0x17 (background times 16 plus foreground) and the highlight as
// 0x71; with numberKeys 0 a digit does not choose an item.
MenuControl Control(int count, int numberKeys = 0) {
  return {.count = count, .left = 11, .top = 10, .numberKeys = numberKeys, .colours = {7, 1}};
}

// Runs a menu on the harness until the keys run out (menu still open) or it closes.
struct OpenMenu {
  test::UiHarness h;
  MenuList items;
  MenuControl menu;
  bool closed = false;

  OpenMenu(int count, std::initializer_list<Key> keys, int numberKeys = 0)
      : items(Items(count)), menu(Control(count, numberKeys)) {
    h.Keys(keys);
    closed = h.RunCode([&] { PopupMenu(h.ctx, items, "Pick", menu); });
  }
};

TEST(PopupMenu, DrawsTitleBoxListAndMarkerWithJoins) {
  test::UiHarness h;
  const MenuList items{"", "Alpha", "Beta", "Gamma"};
  h.RunCode([&] { PopupMenu(h.ctx, items, "Pick", Control(3)); });
  // Three items of at most five characters make a box from column 9 to 17 and row 7 to 15: title,
  // join, items on rows 10 to 12, join, then the scroll marker row.
  const char* expected[] = {
      "┌───────┐",  // 7
      "│ Pick  │",  // 8: halves of the centring go to the even neighbour
      "├───────┤",  // 9
      "│ Alpha │",  // 10
      "│ Beta  │",  // 11
      "│ Gamma │",  // 12
      "├───────┤",  // 13
      "│   ↕   │",  // 14
      "└───────┘",  // 15
  };
  for (int i = 0; i < 9; ++i) EXPECT_EQ(h.Text(7 + i, 9, 9), expected[i]) << 7 + i;
  // The highlight covers only the item's characters.
  EXPECT_EQ(h.Attr(10, 11), 0x71);
  EXPECT_EQ(h.Attr(10, 15), 0x71);
  EXPECT_EQ(h.Attr(10, 16), 0x17);
  EXPECT_EQ(h.Attr(11, 11), 0x17);
  // Closed, it gives back the area the items took.
  h.Keys({key::kEsc});
  // A second run, with Esc queued, closes the same menu so its outcome can be read.
  MenuOutcome outcome;
  ASSERT_TRUE(h.RunCode([&] { outcome = PopupMenu(h.ctx, items, "Pick", Control(3)); }));
  // The area's right edge, 16, is one column past the five-character items, which end at 15.
  EXPECT_EQ(outcome.list, (Rect{11, 10, 16, 12}));
}

TEST(PopupMenu, WidestItemSetsTheRightColumnAndTallListsShowNineRows) {
  test::UiHarness h;
  MenuList items = Items(12);
  items[7] = "A much longer item";
  h.RunCode([&] { PopupMenu(h.ctx, items, "Long", Control(12)); });
  // With 12 items only nine rows show, 10 to 18, so the join is on row 19, the marker on 20 and
  // the bottom on 21; the 18-character item puts the list's right edge at 11 + 18.
  EXPECT_EQ(h.Text(19, 9, 3), "├──");
  EXPECT_EQ(h.Text(20, 9, 1), "│");
  EXPECT_EQ(h.Text(21, 9, 1), "└");
  EXPECT_EQ(h.Text(18, 11, 7), "Item 09");
  h.Keys({key::kEsc});
  MenuOutcome outcome;
  ASSERT_TRUE(h.RunCode([&] { outcome = PopupMenu(h.ctx, items, "Long", Control(12)); }));
  EXPECT_EQ(outcome.list, (Rect{11, 10, 11 + 18, 18}));
}

struct MoveCase {
  int count;
  std::vector<Key> keys;
  // firstShown is the item on row 10; highlighted is the one lit item.
  int firstShown;
  int highlighted;
};

TEST(PopupMenu, HighlightMovesWrapsScrollsAndPages) {
  using namespace key;
  const std::vector<Key> down9(9, kDown), up8(8, kUp);
  // Lists of five and nine items wrap at both ends, and on five the paging keys do nothing, so Up
  // from item 1 gives 5. Ten or more do not wrap: Up on 10 items stays at 1, and nine Downs reach
  // 10 with item 2 on row 10. On 25 items End shows 17 to 25; PgUp from 25 goes nine up to 16 with
  // 8 on top; PgDn from 1 puts 10 on top and lit; PgDn stops with 17 on top; Up from there scrolls
  // to 16.
  const MoveCase cases[] = {
      {5, {kUp}, 1, 5},
      {5, {kUp, kDown}, 1, 1},
      {5, {kDown, kPgUp}, 1, 2},
      {5, {kDown, kPgDn, kHome, kEnd}, 1, 2},
      {9, {kUp}, 1, 9},
      {9, down9, 1, 1},
      {10, {kUp}, 1, 1},
      {10, std::vector<Key>(8, kDown), 1, 9},
      {10, down9, 2, 10},
      {10, std::vector<Key>(12, kDown), 2, 10},
      {25, {kEnd}, 17, 25},
      {25, {kEnd, kPgUp}, 8, 16},
      {25, {kEnd, kPgUp, kHome}, 1, 1},
      {25, {kEnd, kPgUp, kHome, kPgDn}, 10, 10},
      {25, {kPgDn, kPgDn}, 17, 17},
      {25, {kPgDn, kPgDn, kPgDn}, 17, 17},
      {25, {kPgDn, kPgUp}, 1, 9},
      {25, {kPgUp, kHome}, 1, 1},
      {25, {kEnd, kEnd, kDown}, 17, 25},
      {25, {kPgDn, kPgDn, kPgDn, kUp}, 16, 16},
      {25, {kHome, kUp}, 1, 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    test::UiHarness h;
    MenuList items = Items(c.count);
    MenuControl menu = Control(c.count);
    for (const auto& k : c.keys) h.terminal.keys.push_back(k);
    // The script must run out with the menu open, so the rows show where the moves left it.
    ASSERT_FALSE(h.RunCode([&] { PopupMenu(h.ctx, items, "Pick", menu); })) << "case " << i;
    int litCount = 0;
    for (int row = 10; row < 10 + std::min(c.count, 9); ++row) {
      // Visible rows hold consecutive items.
      EXPECT_EQ(h.Text(row, 11, 7), ItemText(c.firstShown + row - 10))
          << "case " << i << " row " << row;
      // 0x71 marks the highlight, and exactly one visible row may carry it.
      if (h.Attr(row, 11) == 0x71) {
        ++litCount;
        EXPECT_EQ(h.Text(row, 11, 7), ItemText(c.highlighted)) << "case " << i;
      }
    }
    EXPECT_EQ(litCount, 1) << "case " << i;
  }
}

TEST(PopupMenu, PagingKeysDoNothingOnShortMenus) {
  OpenMenu before(5, {key::kDown});
  OpenMenu after(5, {key::kDown, key::kPgUp, key::kPgDn, key::kHome, key::kEnd});
  // Equal screens and equal pause counts show the paging keys neither moved the highlight nor
  // paused.
  EXPECT_TRUE(before.h.ctx.screen.Cells() == after.h.ctx.screen.Cells());
  EXPECT_EQ(before.h.clock.sleeps.size(), after.h.clock.sleeps.size());
}

struct ChoiceCase {
  int count;
  int numberKeys;
  std::vector<Key> keys;
  int choice;
};

TEST(PopupMenu, ChoiceFromEnterDigitsAndEsc) {
  using namespace key;
  // Enter takes the highlight: PgDn then Down on 25 items gives 11; End, PgUp, Up gives 15. With
  // numberKeys 0 a typed 3 is ignored. With numberKeys 1 a digit naming an item chooses at once: 6
  // of 6, 9 of 19, and after 9 the characters go on, so C, 19 past '0', chooses 19. A 7 on six
  // items, a 0, any digit on 20 items and F1 are waited past, so Enter then takes item 1.
  const ChoiceCase cases[] = {
      {5, 0, {kEnter}, 1},
      {5, 0, {kDown, kDown, kEnter}, 3},
      {5, 0, {kEsc}, 0},
      {25, 0, {kEnd, kEnter}, 25},
      {25, 0, {kPgDn, kDown, kEnter}, 11},
      {25, 0, {kEnd, kPgUp, kUp, kEnter}, 15},
      {6, 0, {Typed('3'), kEnter}, 1},
      {6, 1, {Typed('6')}, 6},
      {6, 1, {Typed('7'), Typed('0'), kEnter}, 1},
      {19, 1, {Typed('9')}, 9},
      {19, 1, {Typed('C')}, 19},  // after "9" the characters go on counting
      {20, 1, {Typed('5'), kEnter}, 1},
      {12, 1, {kF1, kEnter}, 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    test::UiHarness h;
    MenuList items = Items(c.count);
    MenuOutcome outcome;
    // Set to a value the menu never returns, so a run that left outcome untouched would fail.
    outcome.choice = -1;
    for (const auto& k : c.keys) h.terminal.keys.push_back(k);
    ASSERT_TRUE(h.RunCode([&] {
      outcome = PopupMenu(h.ctx, items, "Pick", Control(c.count, c.numberKeys));
    })) << "case "
        << i;
    EXPECT_EQ(outcome.choice, c.choice) << "case " << i;
  }
}

TEST(PopupMenu, EscLeavesTheScreenExactlyAsBefore) {
  test::UiHarness h;
  for (int row = 1; row <= 25; ++row) {
    // Each row gets its own letter and attribute, so any cell left changed is caught.
    h.ctx.screen.PutText(row, 1, std::string(80, static_cast<char>('A' + row)),
                         static_cast<std::uint8_t>(row));
  }
  const Grid before = h.ctx.screen.Cells();
  MenuList items = Items(25);
  h.Keys({key::kEnd, key::kUp, key::kPgUp, key::kEsc});
  MenuOutcome outcome;
  outcome.choice = -1;
  ASSERT_TRUE(h.RunCode([&] { outcome = PopupMenu(h.ctx, items, "Pick", Control(25)); }));
  EXPECT_EQ(outcome.choice, 0);
  EXPECT_TRUE(h.ctx.screen.Cells() == before);
}

TEST(PopupMenu, HandsBackTheColoursUsed) {
  struct Case {
    bool colourDisplay;
    int offset;
    int fg, bg;
    int plainAttr, litAttr;
  };
  // Colour displays add the offset to foreground 7 on blue and light the item as 0x71; monochrome
  // ones use foreground 0 or 8 on 7 and light it as 0x07. The handed-back pair is that foreground
  // and background.
  const Case cases[] = {
      {true, 0, 7, 1, 0x17, 0x71},
      {true, 8, 15, 1, 0x1F, 0x71},
      {false, 0, 0, 7, 0x70, 0x07},
      {false, 8, 8, 7, 0x78, 0x07},
  };
  for (const auto& c : cases) {
    test::UiHarness h;
    h.ctx.screen.colours.colourDisplay = c.colourDisplay;
    h.ctx.screen.colours.offset = c.offset;
    MenuList items = Items(3);
    // Open, to read the screen; then closed, to read what it hands back.
    h.Keys({key::kDown});
    h.RunCode([&] { PopupMenu(h.ctx, items, "Pick", Control(3)); });
    EXPECT_EQ(h.Attr(10, 11), c.plainAttr) << c.colourDisplay << c.offset;
    EXPECT_EQ(h.Attr(11, 11), c.litAttr) << c.colourDisplay << c.offset;
    h.Keys({key::kEnter});
    MenuOutcome outcome;
    ASSERT_TRUE(h.RunCode([&] { outcome = PopupMenu(h.ctx, items, "Pick", Control(3)); }));
    EXPECT_EQ(outcome.colours, (ColourPair{c.fg, c.bg})) << c.colourDisplay << c.offset;
  }
}

TEST(PopupMenu, PausesAfterEveryMove) {
  OpenMenu m(25, {key::kDown, key::kEnd, key::kEnter});
  // 1,000,000 / 28 in whole microseconds is 35714; only two sleeps have that length, one for Down
  // and one for End, and Enter adds none.
  const auto pause = std::chrono::microseconds(1'000'000 / 28);
  EXPECT_EQ(std::count(m.h.clock.sleeps.begin(), m.h.clock.sleeps.end(), pause), 2);
}

TEST(PopupMenu, HandsBackTheChoiceTheLastHighlightAndWhereTheListWas) {
  const MenuList presets = {"", "0. Piano", "1. Strings", "2. Bass"};
  // start = 3 opens the highlight on item 3; the widest name, ten characters, puts the list's
  // right edge at 30, and three rows span 6 to 8.
  const MenuControl control{.count = 3, .left = 20, .top = 6, .colours = {7, 1}, .start = 3};
  struct Case {
    std::initializer_list<Key> keys;
    int choice;
    int highlighted;
  };
  // Down from the last of three items wraps to 1, so Esc hands back choice 0 yet highlight 1.
  const Case cases[] = {
      {{key::kUp, key::kEnter}, 2, 2},
      {{key::kEnter}, 3, 3},  // opened on the start item
      {{key::kDown, key::kEsc}, 0, 1},
  };
  for (const auto& c : cases) {
    test::UiHarness h;
    h.Keys(c.keys);
    MenuOutcome outcome;
    ASSERT_TRUE(h.RunCode([&] { outcome = PopupMenu(h.ctx, presets, "Presets", control); }));
    EXPECT_EQ(outcome.choice, c.choice) << c.choice;
    EXPECT_EQ(outcome.highlighted, c.highlighted) << c.choice;
    EXPECT_EQ(outcome.list, (Rect{20, 6, 30, 8})) << c.choice;
  }
}

// The program's answer to its five keys in a menu: each is the program's, and those with
// an action run it (which action a key has is the program's table, tested with it).
void ServeProgramKeys(test::UiHarness& h, const std::function<std::function<void()>(Key)>& action) {
  // Claims exactly the five keys and ignores the scope; the action it hands back may be empty. Any
  // other key gets the default action.
  h.ctx.programKeys = [action](Key pressed, ProgramKeyScope) {
    using namespace key;
    for (const Key programKey : {kF1, kF2, kShiftF2, kF8, kF9}) {
      if (pressed == programKey) return ProgramKeyAction{true, action(pressed)};
    }
    return ProgramKeyAction{};
  };
}

TEST(ReadMenuKey, ServesProgramWideKeysAndKeepsWaiting) {
  struct Case {
    Key pressed;
    bool hasAction;  // the program runs something for it
    int calls;
  };
  using namespace key;
  // With or without an action, the program key is taken and ReadMenuKey goes on to the Down that
  // follows, returning that.
  const Case cases[] = {
      {kF1, true, 1},       {kF2, true, 1}, {kF2, false, 0}, {kShiftF2, true, 1},
      {kShiftF2, false, 0}, {kF8, true, 1}, {kF8, false, 0}, {kF9, true, 1},
  };
  for (const auto& c : cases) {
    test::UiHarness h;
    int calls = 0;
    // The action scribbles on the screen; F8 and F9 must put it back.
    ServeProgramKeys(h, [&](Key) -> std::function<void()> {
      // An empty function: the key is the program's, with nothing to run.
      if (!c.hasAction) return {};
      return [&] {
        ++calls;
        h.ctx.screen.PutText(1, 1, "hook", 0x4E);
      };
    });
    h.Keys({c.pressed, kDown});
    Key read;
    MenuResult result = MenuResult::Esc;
    ASSERT_TRUE(h.RunCode([&] { result = ReadMenuKey(h.ctx, read, 5); }));
    EXPECT_EQ(result, MenuResult::Down) << c.pressed.code;
    EXPECT_EQ(read, kDown) << c.pressed.code;
    EXPECT_EQ(calls, c.calls) << c.pressed.code;
    // Only F8 and F9 are required to put row 1 back after the action wrote on it.
    if (c.pressed == kF8 || c.pressed == kF9) {
      EXPECT_EQ(h.Text(1, 1, 4), "    ") << c.pressed.code;
    }
  }
}

TEST(ReadMenuKey, ProgramWideKeysInsideAMenuLeaveWhatItCoversAlone) {
  // The screens these keys open are pop-ups themselves, using buffer 1 on their own.
  using namespace key;
  for (const Key pressed : {kF8, kF9, kShiftF2}) {
    test::UiHarness h;
    ServeProgramKeys(h, [&h](Key) -> std::function<void()> {
      // The inner menu opens at column 40 while the outer one is still drawn.
      return [&h] {
        MenuList inner = Items(3);
        MenuControl innerMenu = Control(3);
        innerMenu.left = 40;
        PopupMenu(h.ctx, inner, "Inner", innerMenu);
      };
    });
    for (int row = 1; row <= 25; ++row) {
      h.ctx.screen.PutText(row, 1, std::string(80, static_cast<char>('a' + row)), 0x1E);
    }
    const Grid before = h.ctx.screen.Cells();
    MenuList items = Items(5);
    MenuControl menu = Control(5);
    // Down, then the program key opening the inner menu, Esc closing the inner one, Esc closing
    // the outer one.
    h.Keys({kDown, pressed, kEsc, kEsc});
    ASSERT_TRUE(h.RunCode([&] { PopupMenu(h.ctx, items, "Pick", menu); })) << pressed.code;
    EXPECT_TRUE(h.ctx.screen.Cells() == before) << pressed.code << "\n" << h.Dump();
  }
}

TEST(ReadMenuKey, ResultsAndTheKeyActedOn) {
  struct Case {
    Key pressed;
    int limit;
    MenuResult result;
  };
  using namespace key;
  // limit is how many items digits may choose; ':' follows '9' in ASCII, so with limit 10 it is
  // the digit for 10.
  const Case cases[] = {
      {kEnter, 0, MenuResult::Enter},
      {kEsc, 0, MenuResult::Esc},
      {kUp, 0, MenuResult::Up},
      {kDown, 0, MenuResult::Down},
      {kPgUp, 0, MenuResult::PgUp},
      {kPgDn, 0, MenuResult::PgDn},
      {kHome, 0, MenuResult::Home},
      {kEnd, 0, MenuResult::End},
      {Typed('6'), 6, MenuResult::Digit},
      {Typed('1'), 1, MenuResult::Digit},
      {Typed(':'), 10, MenuResult::Digit},
  };
  for (const auto& c : cases) {
    test::UiHarness h;
    h.Keys({c.pressed});
    Key read;
    MenuResult result = MenuResult::Esc;
    ASSERT_TRUE(h.RunCode([&] { result = ReadMenuKey(h.ctx, read, c.limit); })) << c.pressed.code;
    EXPECT_EQ(result, c.result) << c.pressed.code;
    EXPECT_EQ(read, c.pressed) << c.pressed.code;
  }
  // Keys a menu does not act on are waited past: digits out of range, none at all from
  // 20 on, extended keys whose number is a digit's, typed letters whose number is a cursor
  // key's.
  const struct {
    Key pressed;
    int limit;
  } ignored[] = {
      {Typed('7'), 6}, {Typed('0'), 6}, {Typed('1'), 20}, {Typed('1'), 0},
      {Typed('H'), 6}, {Typed('P'), 6}, {Typed('I'), 6},  {Typed('Q'), 6},
      {Typed('G'), 6}, {Typed('O'), 6}, {kF1, 19},        {Extended(49), 19},
  };
  // RunCode gives false: the reader kept waiting past the key until the script ran out.
  for (const auto& c : ignored) {
    test::UiHarness h;
    h.Keys({c.pressed});
    Key read;
    EXPECT_FALSE(h.RunCode([&] { ReadMenuKey(h.ctx, read, c.limit); })) << c.pressed.code;
  }
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// A list that finds by typed characters, opens at an item and closes from its own key:
// what the list hands its own act and what it chooses. Typed characters find in the list
// itself and never reach the act.
TEST(PopupMenu, OwnKeysMayBeTypedOpenAtAnItemAndClose) {
  using namespace key;
  // it: i looks from item 2 and finds Item 02, t keeps it, so F7 acts on 2 and the act's 3 becomes
  // the choice. A first item past the end opens on 25. Without findByName a typed q is ignored and
  // Enter takes item 1.
  const struct {
    const char* what;
    int firstItem;
    bool finds;
    std::vector<Key> keys;
    std::string acted;  // the keys the act saw, with their items
    int choice;
  } cases[] = {
      {"opens at an item of a long list", 20, false, {kEnter}, "", 20},
      {"opens at the last item", 25, false, {kUp, kEnter}, "", 24},
      {"an item past the end is the last", 99, false, {kEnter}, "", 25},
      {"typed keys find, the act's key still acts",
       1,
       true,
       {Typed('i'), Typed('t'), kF7},
       "F2",
       3},
      {"untyped lists keep digits and letters", 1, false, {Typed('q'), kEnter}, "", 1},
      {"the act's key closes the list", 3, false, {kF7}, "F3", 4},
  };
  for (const auto& c : cases) {
    test::UiHarness h;
    MenuList items = Items(25);
    MenuOutcome outcome;
    outcome.choice = -1;
    std::string acted;
    bool closing = false;
    const std::array ownKeys = {kF7};
    MenuOwnKeys own;
    own.keys = ownKeys;
    if (c.finds) {
      // findByName takes a zero-based index and gives the name of item index + 1, past the
      // placeholder.
      own.findByName = [&items](int item) {
        return std::string_view(items[static_cast<std::size_t>(item) + 1]);
      };
    }
    own.firstItem = c.firstItem;
    // The act's return, item + 1, is where the list goes; when closes then answers true it is the
    // choice, as the expected choices 3 and 4 show.
    own.act = [&](Key pressed, int item) {
      if (pressed == kF7) {
        acted += "F" + std::to_string(item);
        closing = true;
      } else {
        acted += pressed.code == ' ' ? std::string(" ")
                                     : std::string(1, static_cast<char>(pressed.code));
        acted += std::to_string(item);
      }
      return item + 1;
    };
    own.closes = [&] { return closing; };
    for (const Key k : c.keys) h.terminal.keys.push_back(k);
    ASSERT_TRUE(h.RunCode([&] { outcome = PopupMenu(h.ctx, items, "Pick", Control(25), own); }))
        << c.what;
    EXPECT_EQ(acted, c.acted) << c.what;
    EXPECT_EQ(outcome.choice, c.choice) << c.what;
  }
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// A list that finds by typing; Enter at the end closes it on the highlighted item.
struct FindingMenu {
  test::UiHarness h;
  MenuList items{"", "Brass", "bass", "Bells", "Strings", "Str Pad", "7th Chord", "Organ"};
  MenuControl menu;
  MenuOutcome outcome;
  bool closed = false;

  FindingMenu(const std::vector<Key>& keys, int numberKeys) : menu(Control(7, numberKeys)) {
    for (const Key k : keys) h.terminal.keys.push_back(k);
    // Enter closes every run on the highlighted item, so the choice tells where the typing left
    // it.
    h.terminal.keys.push_back(key::kEnter);
    MenuOwnKeys own;
    own.findByName = [this](int item) {
      return std::string_view(items[static_cast<std::size_t>(item) + 1]);
    };
    closed = h.RunCode([&] { outcome = PopupMenu(h.ctx, items, "Pick", menu, own); });
  }
};

std::vector<Key> TypedKeys(std::string_view text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(key::Typed(c));
  return keys;
}

TEST(PopupMenu, TypingFindsAnItemByTheStartOfItsName) {
  // The items in order are Brass, bass, Bells, Strings, Str Pad, 7th Chord, Organ, numbered 1 to
  // 7, with the search starting at 1. b finds bass and be then Bells; bbb goes bass, Bells, round
  // to Brass; in stx the x fits nothing, rings and is dropped, leaving Strings; after Down, Down a
  // lone e starts a new search that fits nothing. With number keys, o finds Organ and 7 chooses
  // it.
  const struct Case {
    const char* what;
    std::vector<Key> keys;
    int numberKeys;
    int chosen;
    int bells;
  } cases[] = {
      {"a first letter looks from the next item", TypedKeys("b"), 0, 2, 0},
      {"either case", TypedKeys("S"), 0, 4, 0},
      {"more letters narrow", TypedKeys("be"), 0, 3, 0},
      {"a blank belongs to the name", TypedKeys("str "), 0, 5, 0},
      {"the same letter again goes on, round past the end", TypedKeys("bbb"), 0, 1, 0},
      {"no name fits: the bell, the highlight stays", TypedKeys("x"), 0, 1, 1},
      {"a letter that does not fit is dropped", TypedKeys("stx"), 0, 4, 1},
      {"a moving key ends the search",
       {key::Typed('b'), key::kDown, key::kDown, key::Typed('e')},
       0,
       4,
       1},
      {"a digit finds where the list has no number keys", TypedKeys("7"), 0, 6, 0},
      {"a digit chooses where it has", TypedKeys("o7"), 1, 7, 0},
  };
  for (const Case& c : cases) {
    FindingMenu run(c.keys, c.numberKeys);
    EXPECT_TRUE(run.closed) << c.what;
    EXPECT_EQ(run.outcome.choice, c.chosen) << c.what;
    EXPECT_EQ(run.h.terminal.bells, c.bells) << c.what;
  }
}

// The found item is shown highlighted, scrolled into the list's nine rows.
TEST(PopupMenu, TheFoundItemIsScrolledIntoView) {
  test::UiHarness h;
  MenuList items = Items(30);
  items[25] = "Zither";
  MenuControl menu = Control(30);
  MenuOwnKeys own;
  own.findByName = [&](int item) {
    return std::string_view(items[static_cast<std::size_t>(item) + 1]);
  };
  h.Type("z");
  // Items 1 to 9 show at first; z finds item 25, so the run ends with the list scrolled and still
  // open.
  EXPECT_FALSE(h.RunCode([&] { PopupMenu(h.ctx, items, "Pick", menu, own); }));
  int shownAt = 0;
  for (int row = 10; row <= 18; ++row) {
    if (h.Text(row, 11, 6) == "Zither") shownAt = row;
  }
  ASSERT_NE(shownAt, 0) << h.Dump();
  // The row beside it is plain, so a differing attribute shows the found row is lit.
  EXPECT_NE(h.Attr(shownAt, 11), h.Attr(shownAt == 10 ? 11 : 10, 11));
}

}  // namespace
}  // namespace pk
