/*
 * Checks the file pick list against files made in a temporary directory with set contents, sizes
 * and times: the columns each detail level adds, how sizes and kinds are written, which names
 * match and how they sort, what it hands back, and how typing finds a name. PickRun opens the list
 * on the harness and, when its key script runs out, leaves it drawn so its lines can be read.
 */
#include "ui/file_pick_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/keys.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"

namespace pk {
namespace {

namespace fs = std::filesystem;

// Writes a file with the given bytes and local modification time.
void Add(const test::TempDir& dir, const std::string& name, const std::string& bytes,
         int year = 1994, int month = 3, int day = 7, int hour = 9, int minute = 5,
         int second = 30) {
  const std::string file = dir.Write(name, bytes);
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // -1 lets mktime work out daylight saving, so the local time given is the one the list shows.
  local.tm_isdst = -1;
  const utimbuf times{std::mktime(&local), std::mktime(&local)};
  ::utime(file.c_str(), &times);
}

// The list's first line sits at row 10, column 11, where the tests read it back.
constexpr MenuControl kControl{.left = 11, .top = 10, .colours = {7, 1}};

// Runs the pick list; with no keys it stays open so the lines can be read.
struct PickRun {
  test::UiHarness h;
  // Entry 0 is an empty placeholder; the list fills lines from index 1.
  MenuList items{""};
  std::optional<MenuOutcome> picked;  // left empty too while the list stays open

  PickRun(const std::string& mask, int level, std::initializer_list<Key> keys = {}) {
    h.Keys(keys);
    h.RunCode([&] { picked = FilePickList(h.ctx, "Files", "", mask, items, kControl, level); });
  }
};

TEST(FilePickList, LinesByDetailLevel) {
  test::TempDir dir;
  Add(dir, "A.B", "", 2000, 1, 1, 9, 5, 30);
  // Levels 0, 1 and 6 give the name alone, padded to 12 columns; 2 adds the date, 3 the time, 4
  // the size, 5 the kind.
  const char* expected[] = {
      "A.B         ",
      "A.B         ",
      "A.B          01/01/00",
      "A.B          01/01/00 09:05:30",
      "A.B          01/01/00 09:05:30      0",
      "A.B          01/01/00 09:05:30      0 ---",
      "A.B         ",
  };
  for (int level = 0; level <= 6; ++level) {
    PickRun run(dir.Path() + "*", level);
    EXPECT_EQ(run.items.at(1), expected[level]) << level;
    EXPECT_EQ(run.h.Text(10, 11, static_cast<int>(run.items[1].size())), expected[level]);
  }
}

TEST(FilePickList, SizesKeepTheirSixColumns) {
  struct Case {
    std::uintmax_t size;
    const char* field;
  };
  // The size field is six columns from index 31, after the 12-column name, the date and the time,
  // each with a blank before it. Up to 999999 it is bytes, then kilobytes up to 99999K, then
  // megabytes, and the expected values round up: 1,000,000 / 1024 is 976.6, shown 977K;
  // 5,000,000,000 / 1,048,576 is 4768.4, shown 4769M.
  const Case cases[] = {
      {7, "     7"},
      {999'999, "999999"},
      {1'000'000, "  977K"},
      {102'400'000, "   98M"},
      {102'400'000 - 1024, "99999K"},
      {5'000'000'000ULL, " 4769M"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    Add(dir, "BIG.PBK", "");
    fs::resize_file(dir.Path() + "BIG.PBK", c.size);
    PickRun run(dir.Path() + "*.PBK", 4);
    EXPECT_EQ(run.items.at(1).substr(31), c.field) << c.size;
  }
}

TEST(FilePickList, KindFromTheFirstByte) {
  struct Case {
    std::string bytes;
    const char* kind;
  };
  // The kind field starts at index 38, after the size field and a blank, and is judged from the
  // file's first bytes.
  const Case cases[] = {{"\x80rest", "IBM"}, {"%!", "ASC"},   {"Sx", "ASC"},
                        {"s", "ASC"},        {"\r\n", "ASC"}, {"MThd", "MAC"}};
  for (const auto& c : cases) {
    test::TempDir dir;
    Add(dir, "F.X", c.bytes);
    PickRun run(dir.Path() + "*", 5);
    EXPECT_EQ(run.items.at(1).substr(38), c.kind) << c.bytes;
  }
}

TEST(FilePickList, FindsMatchingRegularVisibleFilesSortedIgnoringCase) {
  test::TempDir dir;
  for (const char* name : {"zeta.pbk", "Alpha.PBK", "beta.Pbk", ".hidden.pbk", "notes.txt",
                           "gamma.pbk.bak", "b.pbk"}) {
    Add(dir, name, "x");
  }
  fs::create_directory(dir.Path() + "dir.pbk");
  // Hidden names, other endings, a name that only starts like a match and the directory are all
  // left out; the mask's case does not matter, and the four left sort ignoring case after the
  // placeholder.
  PickRun run(dir.Path() + "*.PBK", 1, {key::kEsc});
  ASSERT_TRUE(run.picked.has_value());
  ASSERT_EQ(run.items.size(), 5u);
  EXPECT_EQ(run.items[1], "Alpha.PBK   ");
  EXPECT_EQ(run.items[2], "b.pbk       ");
  EXPECT_EQ(run.items[3], "beta.Pbk    ");
  EXPECT_EQ(run.items[4], "zeta.pbk    ");

  // ? stands for one character, so only b.pbk fits.
  PickRun questionMark(dir.Path() + "?.p?k", 1);
  EXPECT_EQ(questionMark.items.size(), 2u);
}

TEST(FilePickList, NothingMatchingShowsNothing) {
  test::TempDir dir;
  Add(dir, "song.mid", "x");
  for (const std::string& mask :
       {dir.Path() + "*.PBK", dir.Path(), std::string(), dir.Path() + "missing/*"}) {
    test::UiHarness h;
    const Grid before = h.ctx.screen.Cells();
    MenuList items{""};
    // picked starts set, so only a returned nullopt empties it; RunCode's true shows the list
    // never waited for a key, and the unchanged cells show nothing was drawn.
    std::optional<MenuOutcome> picked = MenuOutcome{};
    EXPECT_TRUE(
        h.RunCode([&] { picked = FilePickList(h.ctx, "T", "", mask, items, kControl, 4); }));
    EXPECT_FALSE(picked.has_value()) << mask;
    EXPECT_EQ(items.size(), 1u) << mask;
    EXPECT_TRUE(h.ctx.screen.Cells() == before) << mask;
  }
}

TEST(FilePickList, ReturnsTheChosenNameWhole) {
  test::TempDir dir;
  Add(dir, "A.B", "x");
  Add(dir, "My Favourite Strings Bank.pbk", "x");
  Add(dir, "c.pbk", "x");
  {
    // On Enter the chosen entry in items is replaced by the bare file name, without padding or the
    // other columns.
    PickRun run(dir.Path() + "*", 4, {key::kEnter});
    ASSERT_TRUE(run.picked.has_value());
    EXPECT_EQ(run.picked->choice, 1);
    EXPECT_EQ(run.items[1], "A.B");
  }
  {
    // Sorted ignoring case the order is A.B, c.pbk, then the long name, so two Downs reach 3.
    PickRun run(dir.Path() + "*", 4, {key::kDown, key::kDown, key::kEnter});
    ASSERT_TRUE(run.picked.has_value());
    EXPECT_EQ(run.picked->choice, 3);
    EXPECT_EQ(run.items[3], "My Favourite Strings Bank.pbk");
    // The other lines line up with the widened name column.
    EXPECT_EQ(run.items[2].substr(0, 30), "c.pbk" + std::string(25, ' '));
  }
  {
    PickRun run(dir.Path() + "*", 4, {key::kEsc});
    ASSERT_TRUE(run.picked.has_value());
    EXPECT_EQ(run.picked->choice, 0);
  }
}

// Typing finds a file by the start of its name (names sort ignoring case, so "Brass and"
// comes before "BRASS."); the caller's own keys keep working beside it.
TEST(FilePickList, TypingFindsAFileByName) {
  test::TempDir dir;
  for (const char* name : {"2000.PBK", "ALPHA.PBK", "beta.pbk", "BRASS.PBK",
                           "Brass and Strings of a long name.pbk", "XR.PBK"}) {
    Add(dir, name, "x");
  }
  // Sorted ignoring case the items are 2000.PBK, ALPHA.PBK, beta.pbk, the long Brass name,
  // BRASS.PBK and XR.PBK, numbered 1 to 6; so b goes to 3, a second b to 4, a third to 5, and q
  // rings the bell with item 1 kept.
  const struct Case {
    const char* what;
    std::string typed;
    std::string chosen;
    int bells;
  } cases[] = {
      {"letters in either case", "br", "Brass and Strings of a long name.pbk", 0},
      {"the same letter again goes on", "bbb", "BRASS.PBK", 0},
      {"more letters narrow", "brass.", "BRASS.PBK", 0},
      {"a digit", "2", "2000.PBK", 0},
      {"no name fits", "q", "2000.PBK", 1},
  };
  for (const Case& c : cases) {
    test::UiHarness h;
    MenuList items{""};
    std::optional<MenuOutcome> picked;
    h.Type(c.typed);
    h.Keys({key::kEnter});
    h.RunCode(
        [&] { picked = FilePickList(h.ctx, "Files", "", dir.Path() + "*", items, kControl, 4); });
    ASSERT_TRUE(picked.has_value()) << c.what;
    ASSERT_GT(picked->choice, 0) << c.what;
    EXPECT_EQ(items[static_cast<std::size_t>(picked->choice)], c.chosen) << c.what;
    EXPECT_EQ(h.terminal.bells, c.bells) << c.what;
  }

  test::UiHarness h;
  MenuList items{""};
  constexpr std::array kOwn = {key::kF7};
  MenuOwnKeys own;
  own.keys = kOwn;
  int actedOn = 0;
  // The act gets the highlighted item: typing x moved it to XR.PBK, item 6.
  own.act = [&](Key, int item) { return actedOn = item; };
  h.Type("x");
  h.Keys({key::kF7});
  h.RunCode([&] { FilePickList(h.ctx, "Files", "", dir.Path() + "*", items, kControl, 4, own); });
  EXPECT_EQ(actedOn, 6);
}

TEST(FilePickList, NamesTooLongForTheScreenAreCutInTheListOnly) {
  test::TempDir dir;
  const std::string name = std::string(60, 'n') + ".pbk";
  Add(dir, name, "x");
  PickRun run(dir.Path() + "*.pbk", 4, {});
  const std::string line = run.items.at(1);
  // The line is 68 characters from column 11 and the right frame falls on column 80, the last; the
  // name is cut to 42 characters and a tilde.
  EXPECT_EQ(line.size(), 79u - 11u);
  EXPECT_EQ(line.substr(0, 43), std::string(42, 'n') + "~");
  EXPECT_EQ(run.h.Text(10, 80, 1), "│");
  PickRun chosen(dir.Path() + "*.pbk", 4, {key::kEnter});
  // Only the line was cut: the chosen entry is the whole name.
  EXPECT_EQ(chosen.items.at(1), name);
}

}  // namespace
}  // namespace pk
