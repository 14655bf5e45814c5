// The Library from the bank list: every preset of every bank, found by typing, opened in
// its bank, copied for another bank, and the same sounds together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/bank_frame.h"
#include "platform/keys.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

constexpr std::size_t kDump = 265;

std::string Fixture(const std::string& name) {
  return test::ReadAll(std::string(PK_TESTDATA_DIR) + "/proteus/" + name).value_or("");
}

// Two real banks that share a preset under one name at positions 2 and 66, and many
// sounds.
struct LibraryDesk {
  LibraryDesk() {
    dir.Write("P1.syx", Fixture("Proteus1Presets.syx"));
    dir.Write("XR.syx", Fixture("Proteus1XRPresets.syx"));
    h.ctx.settings.bankDirectory = dir.Path();
  }
  // From the main menu: entry 1, then F7 in the bank list, then the keys.
  void Run(const std::vector<Key>& keys) {
    h.Keys({key::kEnter, key::kF7});
    for (const Key k : keys) h.terminal.keys.push_back(k);
    EXPECT_FALSE(h.Run());
  }
  bool Exists(const std::string& name) const { return test::ReadAll(dir / name).has_value(); }

  test::TempDir dir;
  test::Harness h;
};

std::vector<Key> Typed(const std::string& text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(key::Typed(c));
  return keys;
}

std::vector<Key> Then(std::vector<Key> keys, std::initializer_list<Key> more) {
  keys.insert(keys.end(), more);
  return keys;
}

TEST(Library, ListsEveryPresetOfEveryBankWithTheKeysOnTheFootLine) {
  LibraryDesk desk;
  desk.dir.Write("JUNK.PBK", std::string(kDump, 'x'));
  desk.Run({});
  EXPECT_NE(desk.h.Dump().find("Library"), std::string::npos) << desk.h.Dump();
  EXPECT_EQ(desk.h.Text(10, 11, 31), "P1.syx          1  FMstylePiano");
  EXPECT_EQ(desk.h.Text(11, 11, 31), "P1.syx          2  Isham Strngs");
  EXPECT_NE(desk.h.RowTrimmed(25).find("1 bank not read  F3 Same sound  F5 Copy"),
            std::string::npos)
      << desk.h.RowTrimmed(25);
}

// Typing finds by name; Enter opens that bank at that preset, and Enter there opens the
// preset.
TEST(Library, TheFoundPresetOpensInItsBank) {
  const struct {
    const char* what;
    std::vector<Key> keys;
    const char* workingCopy;
    const char* name;
  } cases[] = {
      {"a name in one bank", Typed("whist"), "XR.$$$", "WhistRimba  "},
      {"the first bank that holds the name", Typed("isham"), "P1.$$$", "Isham Strngs"},
      {"the same letter again goes on", Typed("iIi"), "XR.$$$", "InChoirIrie "},
      {"the same-sound list", {key::kF3, key::kDown}, "XR.$$$", "WeAteFlangrs"},
  };
  for (const auto& c : cases) {
    LibraryDesk desk;
    desk.Run(Then(c.keys, {key::kEnter, key::kEnter}));
    EXPECT_TRUE(desk.Exists(c.workingCopy)) << c.what;
    EXPECT_EQ(PresetNameOf(desk.h.ctx.presets.presetRecords[0]), c.name) << c.what;
  }
}

TEST(Library, TheBankOpensWithThePresetHighlighted) {
  LibraryDesk desk;
  desk.Run(Then(Typed("whist"), {key::kEnter}));
  ASSERT_EQ(desk.h.Text(8, 18, 17), "Available Presets") << desk.h.Dump();
  int highlighted = 0;
  for (int row = 10; row <= 18; ++row) {
    if (desk.h.Text(row, 18, 18) == " 159. WhistRimba  ") highlighted = row;
  }
  ASSERT_NE(highlighted, 0) << desk.h.Dump();
  EXPECT_NE(desk.h.Attr(highlighted, 18), desk.h.Attr(highlighted == 10 ? 11 : 10, 18));
}

TEST(Library, F5CopiesThePresetForAnyBank) {
  LibraryDesk desk;
  desk.Run(Then(Typed("whist"), {key::kF5}));
  ASSERT_TRUE(desk.h.ctx.editor.clipboard.has_value());
  const std::string xr = Fixture("Proteus1XRPresets.syx");
  const auto& dump = desk.h.ctx.editor.clipboard->dump;
  EXPECT_EQ(std::string(dump.begin(), dump.end()), xr.substr(158 * kDump, kDump));
  EXPECT_EQ(desk.h.ctx.editor.clipboard->label, "159. WhistRimba from XR.syx");
}

TEST(Library, SameSoundShowsTheGroupsWithTheirSize) {
  LibraryDesk desk;
  desk.Run({key::kF3});
  EXPECT_NE(desk.h.Dump().find("Same Sound"), std::string::npos) << desk.h.Dump();
  EXPECT_EQ(desk.h.Text(10, 11, 40), "P1.syx          3  WeAteFlangrs  2 alike");
  EXPECT_EQ(desk.h.Text(11, 11, 40), "XR.syx         67  WeAteFlangrs  2 alike");
}

// Esc in the same-sound list goes back to the whole library, Esc there to the bank list.
TEST(Library, EscGoesBackAStepAtATime) {
  LibraryDesk desk;
  desk.Run({key::kF3, key::kEsc});
  EXPECT_NE(desk.h.Dump().find("Library"), std::string::npos);
  EXPECT_EQ(desk.h.Dump().find("Same Sound"), std::string::npos);

  LibraryDesk back;
  back.Run({key::kEsc});
  EXPECT_NE(back.h.Dump().find("PBK Files"), std::string::npos) << back.h.Dump();
  EXPECT_NE(back.h.RowTrimmed(25).find("F7 Library"), std::string::npos);
}

}  // namespace
}  // namespace pk
