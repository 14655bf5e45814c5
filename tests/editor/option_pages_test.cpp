#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/page_fixture.h"
#include "platform/keys.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"

namespace pk {
namespace {

using test::EditHarness;
using test::PageFixture;
using Spot = std::pair<int, int>;  // row, column

constexpr int kChargePosition = 136;
constexpr int kSelected = 0x70;
constexpr int kBlackOnCyan = 0x30;

// The options selector's entries, in the order Tab reaches them.
enum Page { kOther = 0, kController1 = 1, kController2 = 2 };

// The inside of each page's window.
constexpr Rect kPageInside[] = {{5, 3, 72, 17}, {5, 3, 77, 22}, {5, 3, 37, 19}};

// The first cell of the page in the selected colours: the field the user is on.
Spot SelectedSpot(const EditHarness& h, Page page) {
  const Rect& inside = kPageInside[page];
  for (int row = inside.top; row <= inside.bottom; ++row) {
    for (int column = inside.left; column <= inside.right; ++column) {
      if (h.Attr(row, column) == kSelected) return {row, column};
    }
  }
  return {0, 0};
}

// Alt-O, Tab to the page's entry, Enter: the page is open at its first field.
void OpenPage(EditHarness& h, Page page) {
  h.Keys({key::kAltO});
  for (int i = 0; i < page; ++i) h.Keys({key::kTab});
  h.Keys({key::kEnter});
}

void Queue(EditHarness& h, const std::vector<Key>& keys) {
  for (const Key k : keys) h.terminal.keys.push_back(k);
}

std::vector<Key> Repeat(Key k, int count) {
  return std::vector<Key>(static_cast<std::size_t>(count), k);
}

void SetParameter(std::string& record, int parameter, const std::string& text) {
  record.replace(static_cast<std::size_t>(ParameterOffset(parameter)), 4, text);
}

// The parameters of the option pages, 59-127, all 0: "+" then changes any of them.
void ZeroOptionParameters(std::string& record) {
  for (int p = 59; p < kParameterCount; ++p) SetParameter(record, p, "0000");
}

std::string Parameter(const std::string& record, int parameter) {
  return record.substr(static_cast<std::size_t>(ParameterOffset(parameter)), 4);
}

TEST(OptionPages, EachPageOpensFromItsEntryWithItsTitleAndLabels) {
  struct Case {
    Page page;
    int titleRow;
    const char* title;
    Spot label;
    const char* text;
  };
  const Case cases[] = {
      {kOther, 2, "[Other Preset Options]", {5, 5}, "         -LFO 1 Shape: "},
      {kOther, 2, "[Other Preset Options]", {16, 40}, " -Aux. Envelope Amount: "},
      {kController1, 2, "[Controller Options]", {3, 5}, "    -Key/Vel Source 1: "},
      {kController1, 2, "[Controller Options]", {19, 40}, "     -Realtime Dest 8: "},
      {kController2, 2, "[Controller Options]", {11, 5}, "    -Controller Amt D: "},
      {kController2, 2, "[Controller Options]", {18, 5}, "     -Keyboard Tuning: "},
  };
  for (const auto& c : cases) {
    PageFixture page(kChargePosition);
    OpenPage(page.h, c.page);
    EXPECT_FALSE(page.Run());
    EXPECT_NE(page.h.Row(c.titleRow).find(c.title), std::string::npos) << c.title;
    EXPECT_EQ(
        page.h.Text(c.label.first, c.label.second, static_cast<int>(std::string(c.text).size())),
        c.text);
    EXPECT_EQ(page.h.Attr(c.label.first, c.label.second), kBlackOnCyan) << c.text;
  }
}

TEST(OptionPages, FieldsGoRoundEachPageInARing) {
  struct Case {
    Page page;
    std::vector<Key> keys;
    Spot selected;
  };
  using namespace key;
  const Case cases[] = {
      {kOther, {}, {5, 28}},
      {kOther, {kUp}, {16, 64}},  // Aux. Envelope Amount
      {kOther, {kUp, kDown}, {5, 28}},
      {kOther, Repeat(kDown, 10), {4, 64}},  // Crossfade Mode follows LFO 2 Amount
      {kOther, Repeat(kTab, 22), {5, 28}},
      {kController1, {}, {3, 28}},
      {kController1, {kShiftTab}, {19, 63}},       // Realtime Dest 8
      {kController1, {kUp, kUp, kUp}, {17, 63}},   // Dest 7 to Dest 6
      {kController1, Repeat(kDown, 18), {3, 63}},  // Realtime Source 1
      {kController1, Repeat(kDown, 34), {3, 28}},
      {kController2, {}, {4, 28}},
      {kController2, {kUp}, {18, 28}},  // Keyboard Tuning
      {kController2, Repeat(kDown, 13), {4, 28}},
      {kController2, {kPlus, kDown}, {5, 28}},  // a step keeps the field
  };
  for (const auto& c : cases) {
    PageFixture page(kChargePosition);
    OpenPage(page.h, c.page);
    Queue(page.h, c.keys);
    EXPECT_FALSE(page.Run());
    EXPECT_EQ(SelectedSpot(page.h, c.page), c.selected)
        << "page " << c.page << ", " << c.keys.size() << " keys";
  }
}

// Every parameter of the pages set to 0 first, so that "+" always makes it 1.
TEST(OptionPages, EachFieldChangesItsOwnParameterOnly) {
  struct Case {
    Page page;
    int downs;
    int parameter;
  };
  const Case cases[] = {
      {kOther, 0, 64},         {kOther, 9, 73},         {kOther, 10, 59},
      {kOther, 13, 62},        {kOther, 18, 77},        {kOther, 21, 80},
      {kController1, 0, 81},   {kController1, 11, 92},  {kController1, 17, 98},
      {kController1, 18, 99},  {kController1, 32, 113}, {kController1, 33, 114},
      {kController2, 0, 115},  {kController2, 6, 121},  {kController2, 8, 123},
      {kController2, 12, 127},
  };
  for (const auto& c : cases) {
    PageFixture page(kChargePosition);
    ZeroOptionParameters(page.EditCopy());
    const std::string before = page.EditCopy();
    OpenPage(page.h, c.page);
    Queue(page.h, Repeat(key::kDown, c.downs));
    page.h.Keys({key::kPlus});
    EXPECT_FALSE(page.Run());
    std::string expected = before;
    SetParameter(expected, c.parameter, "0100");
    EXPECT_EQ(page.EditCopy(), expected) << "parameter " << c.parameter;
  }
}

TEST(OptionPages, ValuesStayWithinTheirFieldsRange) {
  struct Case {
    Page page;
    int downs;
    int parameter;
    const char* start;
    std::vector<Key> keys;
    const char* end;
  };
  using namespace key;
  const Case cases[] = {
      {kController1, 0, 81, "0000", {kPlus, kPlus}, "0100"},  // Key/Vel Source 0-1
      {kController1, 0, 81, "0100", {kLeft}, "0000"},
      {kController2, 8, 123, "0000", {kRight, kRight}, "0D00"},  // Pitch Bend Range 0-13
      {kController2, 8, 123, "0D00", {kPlus}, "0D00"},
      {kOther, 13, 62, "7A01", {kRight}, "7F01"},  // Crossfade Amount 0-255: 250 up to 255
      {kOther, 13, 62, "0000", {kMinus}, "0000"},
      {kOther, 21, 80, "0000", Repeat(kLeft, 13), "007F"},  // Aux. Envelope Amount to -128
      {kOther, 21, 80, "7E00", Repeat(kRight, 2), "7F00"},  // and up to 127
  };
  for (const auto& c : cases) {
    PageFixture page(kChargePosition);
    SetParameter(page.EditCopy(), c.parameter, c.start);
    OpenPage(page.h, c.page);
    Queue(page.h, Repeat(key::kDown, c.downs));
    Queue(page.h, c.keys);
    EXPECT_FALSE(page.Run());
    EXPECT_EQ(Parameter(page.EditCopy(), c.parameter), c.end) << "parameter " << c.parameter;
  }
}

TEST(OptionPages, ShowsStoredValuesAsSignedNumbers) {
  PageFixture page(kChargePosition);
  SetParameter(page.EditCopy(), 80, "007F");  // Aux. Envelope Amount
  SetParameter(page.EditCopy(), 64, "0200");  // LFO 1 Shape
  OpenPage(page.h, kOther);
  page.h.Keys({key::kDown});
  EXPECT_FALSE(page.Run());
  EXPECT_EQ(page.h.Text(16, 64, 6), "-128  ");
  EXPECT_EQ(page.h.Text(5, 28, 6), " 2    ");  // left: the "Other" normal form
  EXPECT_EQ(page.h.Attr(5, 28), kBlackOnCyan);
}

// Leaving with any leaving key puts back the page and the selector as they were; the
// change stays in the edit copy only.
TEST(OptionPages, LeavingAPageRestoresTheScreenAndKeepsTheChange) {
  using namespace key;
  for (const Key leave : {kEsc, kEnter, kAltL, kPgDn}) {
    for (const Page shown : {kOther, kController1, kController2}) {
      PageFixture untouched(kChargePosition);
      OpenPage(untouched.h, shown);
      untouched.h.terminal.keys.pop_back();  // the selector on the entry, no page
      EXPECT_FALSE(untouched.Run());

      PageFixture page(kChargePosition);
      const std::string saved = page.h.ctx.presets.presetRecords[0];
      ZeroOptionParameters(page.EditCopy());
      OpenPage(page.h, shown);
      page.h.Keys({kDown, kPlus, leave});
      EXPECT_FALSE(page.Run());
      // Rows 1-24: the foot line counts the changed parameters.
      const auto pageRows = [](const EditHarness& h) {
        const auto& cells = h.ctx.screen.Cells();
        return std::vector(cells.begin(), cells.begin() + 24 * 80);
      };
      EXPECT_EQ(pageRows(page.h), pageRows(untouched.h))
          << "page " << shown << " left with #" << leave.code << "\n"
          << page.h.Dump();
      EXPECT_NE(page.EditCopy(), saved);
      EXPECT_EQ(page.h.ctx.presets.presetRecords[0], saved);
    }
  }
}

// The help window of a field opens over the page and gives it back.
TEST(OptionPages, HelpInAFieldGivesThePageBack) {
  PageFixture page(kChargePosition);
  OpenPage(page.h, kController2);
  EXPECT_FALSE(page.Run());
  const std::string shown = page.h.Dump();

  PageFixture helped(kChargePosition);
  OpenPage(helped.h, kController2);
  helped.h.Keys({key::kF10, key::Typed(' ')});
  EXPECT_FALSE(helped.Run());
  EXPECT_EQ(helped.h.Dump(), shown);
}

}  // namespace
}  // namespace pk
