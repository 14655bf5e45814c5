// Finding by typing in "Available Presets", and the lists of what differs: F3 there
// against the copy, Shift-F3 on the preset page against the preset as read.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/dump_differences.h"
#include "editor/bank_desk.h"
#include "editor/bank_frame.h"
#include "editor/preset_page_layout.h"
#include "preset/preset_record.h"

namespace pk {
namespace {

using test::BankDesk;
using test::KeyList;

constexpr int kWindowTop = 5;
constexpr int kVisibleRows = 9;
constexpr int kLineWidth = 75;
constexpr std::size_t kLabelWidth = 27;

std::string Dump(const std::string& bank, int position) {
  return bank.substr(static_cast<std::size_t>((position - 1) * kDumpSize), kDumpSize);
}

std::string TrimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A line of the window as the terminal last showed it: between the frame's sides, less
// the blank before the text. The window is gone from the screen itself once the key
// script has ended it.
std::string WindowLine(const test::EditHarness& h, int row) {
  const std::string shown = h.ShownRow(row);
  const std::string side = "│";
  const std::size_t left = shown.find(side);
  if (left == std::string::npos) return "<no window line>";
  const std::size_t right = shown.find(side, left + side.size());
  if (right == std::string::npos) return "<no window line>";
  const std::size_t from = left + side.size() + 1;
  return TrimmedRight(shown.substr(from, right - from));
}

// What `pkeeper diff` prints for two one-dump banks, each line as the window shows it:
// the label of the field it names, then both values as diff gives them.
std::vector<std::string> DiffAsWindowLines(const std::string& before, const std::string& after) {
  test::TempDir dir;
  std::ostringstream out, err;
  const CliOutcome outcome =
      RunDiff({dir.Write("A.PBK", before), dir.Write("B.PBK", after)}, {out, err});
  EXPECT_EQ(outcome.status, 1) << err.str();
  std::vector<std::string> lines;
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) {
    const std::string change = line.substr(line.find("': ") + 3);
    const std::string name = change.substr(0, change.find(' '));
    const std::size_t bracket = name.find('[');
    const auto field = FieldByName(name.substr(0, bracket));
    EXPECT_TRUE(field.has_value()) << line;
    if (!field) continue;
    const int item = bracket == std::string::npos ? 0 : std::stoi(name.substr(bracket + 1));
    std::string shown = ParameterLabel(*field, item);
    shown.resize(std::max(kLabelWidth, shown.size() + 1), ' ');
    shown += change.substr(name.size() + 1);
    lines.push_back(TrimmedRight(shown.substr(0, kLineWidth)));
  }
  return lines;
}

// Sets up a desk and opens the window with the paging keys after the key that opens it.
using Opener = std::function<void(BankDesk& desk, const KeyList& paging)>;

// Every line of the window, read a page at a time.
std::vector<std::string> WindowLines(const Opener& open, std::size_t count) {
  std::vector<std::string> lines(count);
  const int pages = static_cast<int>((count + kVisibleRows - 1) / kVisibleRows);
  for (int page = 0; page < pages; ++page) {
    BankDesk desk;
    open(desk, KeyList(static_cast<std::size_t>(page), key::kPgDn));
    const int last = static_cast<int>(count) - kVisibleRows;
    const int offset = count > kVisibleRows ? std::min(page * kVisibleRows, last) : 0;
    for (int row = 0; row < std::min(kVisibleRows, static_cast<int>(count)); ++row) {
      lines[static_cast<std::size_t>(offset + row)] = WindowLine(desk.h, kWindowTop + row);
    }
  }
  return lines;
}

// Two real presets that differ in many parameters, and the same preset in two banks,
// where only its links and the checksum differ.
TEST(PresetCompare, TheWindowListsWhatDiffNames) {
  const std::string p1 = test::RealBank();
  const std::string xr = test::FileBytes(test::ProteusFixture("Proteus1XRPresets.syx"));
  const struct Case {
    const char* what;
    Opener open;
    std::string before;
    std::string after;
  } cases[] = {
      {"presets 1 and 2 of a bank",
       [&](BankDesk& desk, const KeyList& paging) {
         desk.Add("P1.PBK", p1);
         EXPECT_FALSE(desk.Edit("P1.PBK", test::Join({{key::kF5, key::kDown, key::kF3}, paging})));
       },
       Dump(p1, 1), Dump(p1, 2)},
      {"preset 15 copied from another bank",
       [&](BankDesk& desk, const KeyList& paging) {
         desk.Add("P1.PBK", p1);
         desk.Add("XR.PBK", xr);
         EXPECT_TRUE(
             desk.Edit("P1.PBK", test::Join({KeyList(14, key::kDown), {key::kF5, key::kEsc}})));
         EXPECT_FALSE(
             desk.Edit("XR.PBK", test::Join({KeyList(78, key::kDown), {key::kF3}, paging})));
       },
       Dump(p1, 15), Dump(xr, 79)},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> expected = DiffAsWindowLines(c.before, c.after);
    ASSERT_FALSE(expected.empty()) << c.what;
    EXPECT_EQ(WindowLines(c.open, expected.size()), expected) << c.what;
  }
}

// Typing finds by name in the list of the 256-preset bank, where digits cannot choose by
// number; in the 16-preset demo bank they still do. Enter opens the preset found.
TEST(PresetListSearch, TypingOpensTheFoundPreset) {
  const std::string xr = test::FileBytes(test::ProteusFixture("Proteus1XRPresets.syx"));
  const std::string demo = test::DemoBank();
  std::string demoThird;
  for (std::size_t i = 0; i < 12; ++i) demoThird += Dump(demo, 3)[kDumpNameAt + 2 * i];
  const struct Case {
    const char* what;
    std::string bank;
    KeyList keys;
    std::string name;
  } cases[] = {
      {"the first preset named Str...", xr, test::Typed("str"), "String Orch."},
      {"more letters narrow", xr, test::Typed("strings"), "STRings     "},
      {"the same letter again goes on", xr, test::Typed("sss"), "StoneBs&Hrms"},
      {"blanks before a name do not count", xr, test::Typed("pmf"), " PMF Piano  "},
      {"a digit in a long list finds a name", xr, test::Typed("1"), "12 String   "},
      {"an arrow key starts a new search", xr,
       test::Join({test::Typed("s"), {key::kUp}, test::Typed("s")}), "Stereo Sax  "},
  };
  for (const Case& c : cases) {
    BankDesk desk;
    desk.Add("BANK.PBK", c.bank);
    EXPECT_FALSE(desk.Edit("BANK.PBK", test::Join({c.keys, {key::kEnter}}))) << c.what;
    EXPECT_EQ(PresetNameOf(desk.h.ctx.presets.presetRecords[0]), c.name) << c.what;
  }
  BankDesk numbered;
  numbered.Add("DEMO.PBK", demo);
  EXPECT_FALSE(numbered.Edit("DEMO.PBK", test::Typed("3")));
  EXPECT_EQ(PresetNameOf(numbered.h.ctx.presets.presetRecords[0]), demoThird);
}

TEST(PresetCompare, F3SaysWhatItNeedsOrThatNothingDiffers) {
  const struct Case {
    const char* what;
    KeyList keys;
    std::string foot;
  } cases[] = {
      {"nothing copied", {key::kF3}, " Nothing to compare with: F5 copies a preset first."},
      {"the copy itself",
       {key::kF5, key::kF3},
       " 65. FMstylePiano is the same as 65. FMstylePiano from P1.PBK."},
  };
  for (const Case& c : cases) {
    BankDesk desk;
    desk.Add("P1.PBK", test::RealBank());
    EXPECT_FALSE(desk.Edit("P1.PBK", c.keys)) << c.what;
    EXPECT_EQ(desk.h.RowTrimmed(25), c.foot) << c.what;
  }
}

// On the preset page Shift-F3 lists the changes since the preset was read; Esc gives the
// page back as it was.
TEST(PresetCompare, ShiftF3ListsTheChangesSinceTheRead) {
  const KeyList renamed = test::Join({{key::kEnter}, test::RenameTo("Abc")});
  BankDesk unchanged;
  unchanged.Add("P1.PBK", test::RealBank());
  EXPECT_FALSE(unchanged.Edit("P1.PBK", {key::kEnter, key::ShiftF(3)}));
  EXPECT_EQ(unchanged.h.RowTrimmed(25), " Nothing changed since the preset was read.");

  BankDesk listed;
  listed.Add("P1.PBK", test::RealBank());
  EXPECT_FALSE(listed.Edit("P1.PBK", test::Join({renamed, {key::ShiftF(3)}})));
  EXPECT_NE(listed.h.ShownRow(kWindowTop - 2).find("Changed since the preset was read"),
            std::string::npos);
  EXPECT_EQ(WindowLine(listed.h, kWindowTop),
            "Preset Name                'FMstylePiano' -> 'Abc         '");
  // One line: the list's box ends below it, where the marker box joins it.
  EXPECT_NE(listed.h.ShownRow(kWindowTop + 1).find("├"), std::string::npos);

  BankDesk before, after;
  for (BankDesk* desk : {&before, &after}) desk->Add("P1.PBK", test::RealBank());
  EXPECT_FALSE(before.Edit("P1.PBK", renamed));
  EXPECT_FALSE(after.Edit("P1.PBK", test::Join({renamed, {key::ShiftF(3), key::kEsc}})));
  EXPECT_EQ(after.h.Dump(), before.h.Dump());
  EXPECT_EQ(after.h.ctx.screen.CursorRow(), before.h.ctx.screen.CursorRow());
  EXPECT_EQ(after.h.ctx.screen.CursorColumn(), before.h.ctx.screen.CursorColumn());
}

// The labels are the page's own: a row of a layer reads "Inst. 1" or "Inst. 2" and the
// row's label.
TEST(PresetCompare, LayerLabelsAreThePageLabels) {
  for (const LayerRow& row : kLayerRows) {
    std::string label(row.label);
    label.erase(0, label.find_first_not_of(" -"));
    label.erase(label.find_last_not_of(" :") + 1);
    for (const int layer : {1, 2}) {
      EXPECT_EQ(ParameterLabel(row.field[static_cast<std::size_t>(layer - 1)], 0),
                "Inst. " + std::to_string(layer) + " " + label);
    }
  }
}

}  // namespace
}  // namespace pk
