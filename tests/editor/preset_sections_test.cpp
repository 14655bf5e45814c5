/*
 * Tests how keys move the selection around the preset page's sections and that value steps land in
 * the right field of the edit copy. SelectedSpot finds where the user is by scanning the screen
 * for the selected colour. Describe labels each failing case with its key script. Every case
 * builds a fresh PageFixture for preset 136, queues keys and runs the page until the script ends.
 * It then checks either the selected cell or the edit copy against the loaded record.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/page_fixture.h"
#include "platform/keys.h"
#include "preset/preset_record.h"

namespace pk {
namespace {

using test::EditHarness;
using test::PageFixture;
using Spot = std::pair<int, int>;  // row, column

// Preset 135 "CHARGE*" of the whole bank: links 244, 245 and none; layer 2 tuned 5 up.
constexpr int kChargePosition = 136;
// The attribute the page draws the selected field with; the tests find the selection by this value
// alone.
constexpr int kSelected = 0x70;
// Screen rows and columns count from 1, so {0, 0} can never be a real cell.
constexpr Spot kNothingSelected{0, 0};

// The first cell in the selected colours: where the user is.
Spot SelectedSpot(const EditHarness& h) {
  // Rows are scanned from the top and left to right, so the topmost and then leftmost selected
  // cell wins.
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (h.Attr(row, column) == kSelected) return {row, column};
    }
  }
  return kNothingSelected;
}

std::string Describe(const std::vector<Key>& keys) {
  std::string text;
  // Typed keys are marked with ' and other keys with #, followed by the key code, as in "#15 '109
  // ".
  for (const Key k : keys) text += (k.IsTyped() ? "'" : "#") + std::to_string(k.code) + " ";
  return text;
}

void Queue(EditHarness& h, const std::vector<Key>& keys) {
  // Keys are appended to the harness terminal's script in order.
  for (const Key k : keys) h.terminal.keys.push_back(k);
}

TEST(PresetSections, KeysLeadThroughTheRingsAndFromSectionToSection) {
  struct Case {
    std::vector<Key> keys;
    Spot selected;
  };
  using namespace key;
  // Within a section, Tab wraps from the last field to the first and Shift-Tab from the first to
  // the last; Up and Down also move. Alt keys jump to a section's first field, even the section
  // already open. Esc, or Enter on a plain field, leaves the section with nothing selected.
  const Case cases[] = {
      {{}, kNothingSelected},
      {{kAlt1}, {2, 14}},
      {{kAlt1, kTab, kTab, kTab, kTab}, {6, 25}},
      {{kAlt1, kShiftTab}, {19, 25}},
      {{kAlt1, kShiftTab, kTab}, {2, 14}},
      {{kAlt1, kUp, kUp, kDown}, {19, 25}},
      {{kAlt1, kTab, kTab, kTab, kTab, kTab, kTab, kTab}, {9, 25}},  // Low Key
      {{kAlt1, kEnter}, {15, 17}},  // the sample browser's name line
      {{kAlt1, kPlus}, {15, 17}},
      {{kAlt1, kMinus, kEsc}, {2, 14}},
      {{kAlt1, kAlt1}, {2, 14}},
      {{kAlt1, kAlt2}, {2, 44}},
      {{kAlt1, kTab, kTab, kAlt1}, {2, 14}},
      {{kAlt1, kTab, kEnter}, kNothingSelected},
      {{kAlt1, kEsc}, kNothingSelected},
      {{kAlt2}, {2, 44}},
      {{kAlt2, kTab}, {3, 54}},
      {{kAlt2, kAlt2}, {2, 44}},
      {{kAlt2, kAlt1}, {2, 14}},
      {{kAlt2, kShiftTab}, {19, 54}},
      {{kAltL}, {21, 9}},
      {{kAltL, kTab}, {21, 30}},
      {{kAltL, kTab, kTab, kTab}, {22, 9}},
      {{kAltL, kShiftTab}, {23, 37}},
      {{kAltL, kShiftTab, kTab}, {21, 9}},
      {{kAltL, kEnter}, {21, 9}},
      {{kAltL, kAlt2}, {2, 44}},
      {{kAltL, kTab, kAltO}, {3, 63}},
      {{kAltO}, {3, 63}},
      {{kAltO, kTab}, {12, 63}},
      {{kAltO, kTab, kTab}, {14, 63}},
      {{kAltO, kShiftTab}, {14, 63}},
      {{kAltO, kDown, kDown, kDown}, {3, 63}},
      {{kAltO, kEnter, kEsc}, {3, 63}},
      {{kAltO, kAltO}, {3, 63}},
      {{kAltO, kTab, kAltL}, {21, 9}},
      {{kAltO, kEsc}, kNothingSelected},
      {{kAlt1, kAltO, kAlt2, kAltL, kAlt1}, {2, 14}},
  };
  for (const auto& c : cases) {
    // Each case starts from a freshly loaded page, so the selection state never carries between
    // cases.
    PageFixture page(kChargePosition);
    Queue(page.h, c.keys);
    EXPECT_FALSE(page.Run());
    EXPECT_EQ(SelectedSpot(page.h), c.selected) << Describe(c.keys);
  }
}

// Options entries 1 and 2 share row 14: the selected entry shows all its rows.
TEST(PresetSections, OptionsEntriesShowSelectedOverTheirRows) {
  struct Case {
    int tabs;
    int firstRow, lastRow;
    const char* line;  // the entry's middle line
  };
  // Entry 0 spans rows 3 to 11, entry 1 rows 12 to 14 and entry 2 rows 14 to 16, so row 14 belongs
  // to both of the last two.
  const Case cases[] = {{0, 3, 11, "  LFO Options   "},
                        {1, 12, 14, "  Controller 1  "},
                        {2, 14, 16, "  Controller 2  "}};
  for (const auto& c : cases) {
    PageFixture page(kChargePosition);
    page.h.Keys({key::kAltO});
    for (int i = 0; i < c.tabs; ++i) page.h.Keys({key::kTab});
    EXPECT_FALSE(page.Run());
    // Only the selected entry's rows may be highlighted at column 63, and column 62 never is.
    for (int row = 3; row <= 16; ++row) {
      const bool selected = row >= c.firstRow && row <= c.lastRow;
      EXPECT_EQ(page.h.Attr(row, 63) == kSelected, selected)
          << "entry " << c.tabs << " row " << row;
      EXPECT_NE(page.h.Attr(row, 62), kSelected) << "entry " << c.tabs << " row " << row;
    }
    EXPECT_EQ(page.h.Text(c.firstRow + 1, 63, 16), c.line);
  }
}

TEST(PresetSections, StepsGoIntoTheirOwnFieldOfTheEditCopy) {
  struct Case {
    std::vector<Key> keys;
    Field field;
    int item;
    const char* before;
    const char* after;
  };
  using namespace key;
  // Values are the fields' record text, compared as strings. Pressing Plus twice on Reverse1 still
  // gives 0100, a Minus on the empty third link leaves it empty, and a Plus turns it into 0000.
  const Case cases[] = {
      {{kAlt1, kShiftTab, kPlus}, Field::Reverse1, 1, "0000", "0100"},
      {{kAlt1, kShiftTab, kPlus, kPlus}, Field::Reverse1, 1, "0000", "0100"},
      {{kAlt2, kTab, kTab, kLeft}, Field::TuneCoarse2, 1, "0500", "7B7F"},
      {{kAlt2, kTab, kTab, kTab, kTab, kMinus}, Field::Volume2, 1, "7F00", "7E00"},
      {{kAlt2, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kPlus}, Field::LowKey2, 1, "0000", "0100"},
      {{kAltL, kPlus}, Field::Links, 1, "7401", "7501"},
      {{kAltL, kTab, kPlus}, Field::LinkLowKeys, 1, "0000", "0100"},
      {{kAltL, kTab, kTab, kMinus}, Field::LinkHighKeys, 1, "7F00", "7E00"},
      {{kAltL, kShiftTab, kShiftTab, kShiftTab, kMinus}, Field::Links, 3, "7F7F", "7F7F"},
      {{kAltL, kShiftTab, kShiftTab, kShiftTab, kPlus}, Field::Links, 3, "7F7F", "0000"},
      {{kAltL, kPlus, kPlus, kPlus, kRight}, Field::Links, 1, "7401", "7F01"},  // to 255
  };
  for (const auto& c : cases) {
    PageFixture page(kChargePosition);
    const std::string before = page.EditCopy();
    ASSERT_EQ(FieldItem(before, c.field, c.item), c.before) << Describe(c.keys);
    Queue(page.h, c.keys);
    EXPECT_FALSE(page.Run());
    // Only the targeted field may differ from the loaded copy.
    std::string expected = before;
    SetFieldItem(expected, c.field, c.item, c.after);
    EXPECT_EQ(page.EditCopy(), expected) << Describe(c.keys);
    // Record 0 keeps the preset as loaded; steps change only the edit copy.
    EXPECT_EQ(page.h.ctx.presets.presetRecords[0], before) << Describe(c.keys);
  }
}

}  // namespace
}  // namespace pk
