#include "ui/file_pick_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>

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
  local.tm_isdst = -1;
  const utimbuf times{std::mktime(&local), std::mktime(&local)};
  ::utime(file.c_str(), &times);
}

MenuControl Control() {
  MenuControl menu;
  menu.left = 11;
  menu.top = 10;
  menu.fg = 7;
  menu.bg = 1;
  return menu;
}

// Runs the pick list; with no keys it stays open so the lines can be read.
struct PickRun {
  test::UiHarness h;
  MenuList items{""};
  MenuControl menu = Control();
  int found = 99;

  PickRun(const std::string& mask, int level, std::initializer_list<Key> keys = {}) {
    h.Keys(keys);
    h.RunCode([&] { found = FilePickList(h.ctx, "Files", "", mask, items, menu, level); });
  }
};

TEST(FilePickList, LinesByDetailLevel) {
  test::TempDir dir;
  Add(dir, "A.B", "", 2000, 1, 1, 9, 5, 30);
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
  PickRun run(dir.Path() + "*.PBK", 1, {key::kEsc});
  EXPECT_EQ(run.found, -1);
  ASSERT_EQ(run.menu.count, 4);
  EXPECT_EQ(run.items[1], "Alpha.PBK   ");
  EXPECT_EQ(run.items[2], "b.pbk       ");
  EXPECT_EQ(run.items[3], "beta.Pbk    ");
  EXPECT_EQ(run.items[4], "zeta.pbk    ");

  PickRun questionMark(dir.Path() + "?.p?k", 1);
  EXPECT_EQ(questionMark.menu.count, 1);
}

TEST(FilePickList, NothingMatchingShowsNothing) {
  test::TempDir dir;
  Add(dir, "song.mid", "x");
  for (const std::string& mask :
       {dir.Path() + "*.PBK", dir.Path(), std::string(), dir.Path() + "missing/*"}) {
    test::UiHarness h;
    const Grid before = h.ctx.screen.Cells();
    MenuList items{""};
    MenuControl menu = Control();
    menu.count = 42;
    int found = 99;
    EXPECT_TRUE(h.RunCode([&] { found = FilePickList(h.ctx, "T", "", mask, items, menu, 4); }));
    EXPECT_EQ(found, 0) << mask;
    EXPECT_EQ(menu.count, 42) << mask;
    EXPECT_TRUE(h.ctx.screen.Cells() == before) << mask;
  }
}

TEST(FilePickList, ReturnsTheChosenNameWhole) {
  test::TempDir dir;
  Add(dir, "A.B", "x");
  Add(dir, "My Favourite Strings Bank.pbk", "x");
  Add(dir, "c.pbk", "x");
  {
    PickRun run(dir.Path() + "*", 4, {key::kEnter});
    EXPECT_EQ(run.found, -1);
    EXPECT_EQ(run.menu.choice, 1);
    EXPECT_EQ(run.items[1], "A.B");
  }
  {
    PickRun run(dir.Path() + "*", 4, {key::kDown, key::kDown, key::kEnter});
    EXPECT_EQ(run.menu.choice, 3);
    EXPECT_EQ(run.items[3], "My Favourite Strings Bank.pbk");
    // The other lines line up with the widened name column.
    EXPECT_EQ(run.items[2].substr(0, 30), "c.pbk" + std::string(25, ' '));
  }
  {
    PickRun run(dir.Path() + "*", 4, {key::kEsc});
    EXPECT_EQ(run.found, -1);
    EXPECT_EQ(run.menu.choice, 0);
  }
}

TEST(FilePickList, NamesTooLongForTheScreenAreCutInTheListOnly) {
  test::TempDir dir;
  const std::string name = std::string(60, 'n') + ".pbk";
  Add(dir, name, "x");
  PickRun run(dir.Path() + "*.pbk", 4, {});
  const std::string line = run.items.at(1);
  EXPECT_EQ(line.size(), 79u - 11u);
  EXPECT_EQ(line.substr(0, 43), std::string(42, 'n') + "~");
  EXPECT_EQ(run.h.Text(10, 80, 1), "│");
  PickRun chosen(dir.Path() + "*.pbk", 4, {key::kEnter});
  EXPECT_EQ(chosen.items.at(1), name);
}

}  // namespace
}  // namespace pk
