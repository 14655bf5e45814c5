#include "editor/preset_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/page_fixture.h"
#include "platform/keys.h"
#include "preset/dump_layout.h"
#include "preset/sample_names.h"
#include "support/golden.h"

namespace pk {
namespace {

using test::EditHarness;
using test::PageFixture;
using Bytes = std::vector<std::uint8_t>;

// Preset 135 "CHARGE*" of the whole bank links presets 244 and 245 and has no third link.
constexpr int kChargePosition = 136;
constexpr int kWholeBankCount = 256;
// Byte offsets in a dump: the preset number and the low bytes of two parameters.
constexpr std::size_t kNumberLow = 5, kNumberHigh = 6;
constexpr std::size_t kSoundStart1 = 7 + 2 * 24, kVolume1 = 7 + 2 * 27;

Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t length) {
  if (bytes.size() < from + length) return {};
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
          bytes.begin() + static_cast<std::ptrdiff_t>(from + length)};
}

Bytes DumpAt(const Bytes& bank, int position) {
  return Slice(bank, static_cast<std::size_t>(position - 1) * 265, 265);
}

bool ScreenShows(const EditHarness& h, const std::string& text) {
  return h.Dump().find(text) != std::string::npos;
}

TEST(PresetPage, RealPresetMatchesTheStoredScreen) {
  PageFixture page(kChargePosition);
  EXPECT_FALSE(page.Run());
  test::ExpectGolden(page.h, "editor/golden/preset_page.txt");
}

TEST(PresetPage, LettersStandOutInGreenAndTheHelpBoxInCyan) {
  for (const int offset : {0, 8}) {
    PageFixture page(kChargePosition);
    page.h.ctx.screen.colours.offset = offset;
    EXPECT_FALSE(page.Run());
    const int text = 0x10 + offset + 7;
    const int letter = offset + 2;
    struct Spot {
      int row, column, attribute;
    };
    const Spot spots[] = {{1, 10, letter}, {2, 11, letter}, {2, 41, letter}, {21, 2, letter},
                          {2, 65, letter}, {1, 3, text},    {1, 11, text},   {6, 27, text},
                          {21, 9, text},   {4, 65, text},   {20, 66, 0x30},  {23, 63, 0x00}};
    for (const auto& s : spots) {
      EXPECT_EQ(page.h.Attr(s.row, s.column), s.attribute)
          << "offset " << offset << " at " << s.row << "," << s.column;
    }
  }
}

// Links name presets of the list by value + 1, or nothing; key numbers above 127 show as
// the lowest key; the instrument field names a sample.
TEST(PresetPage, LinkAndInstrumentFieldsAsShown) {
  struct Case {
    Field field;
    int item;
    const char* value;
    int row, column;
    std::string shown;
  };
  std::string sample128, description;
  SampleName(128, sample128, description);
  sample128.resize(16, ' ');
  const std::string blanks(18, ' ');
  const std::vector<Case> cases = {
      {Field::Links, 1, "0000", 21, 9, "   1. First       "},
      {Field::Links, 2, "3F00", 22, 9, "  64. Last        "},
      {Field::Links, 3, "4000", 23, 9, blanks},
      {Field::Links, 1, "7F7F", 21, 9, blanks},
      {Field::Links, 1, "7F00", 21, 9, blanks},
      {Field::LinkLowKeys, 2, "3C00", 22, 31, " C3  "},
      {Field::LinkHighKeys, 3, "0001", 23, 38, "Min  "},
      {Field::LinkLowKeys, 1, "7F7F", 21, 31, "Min  "},
      {Field::Inst1, 1, "010A", 2, 12, ": Piano           "},
      {Field::Inst2, 1, "000B", 2, 42, ": " + sample128},
      {Field::Inst1, 1, "0000", 2, 12, ": <None>          "},
  };
  for (const auto& c : cases) {
    EditHarness h;
    auto& list = h.ctx.editor.presetList;
    list.assign(1, "");
    for (int n = 1; n <= 64; ++n) {
      std::string entry = n == 1 ? "   1. First" : n == 64 ? "  64. Last" : "   n. Middle";
      list.push_back(entry + std::string(18 - entry.size(), ' '));
    }
    h.ctx.editor.presetCount = 64;
    std::string& record = h.ctx.presets.presetRecords[1];
    ASSERT_TRUE(SetFieldItem(record, c.field, c.item, c.value));
    DrawPresetPage(h.ctx, "Name");
    EXPECT_EQ(h.Text(c.row, c.column, static_cast<int>(c.shown.size())), c.shown)
        << LayoutOf(c.field).name << " " << c.item << " = " << c.value;
  }
}

// The road of a typical edit: the raised volume is heard at once, as preset 0, and offered
// for saving on leaving the page; then the list is up. The checksum, right in the real
// bank, follows the volume up by one, heard and saved alike.
TEST(PresetPage, TypicalEditIsHeardAsPresetZeroAndSavedWhereItWasRead) {
  // Dump 1 of this bank holds preset 64.
  PageFixture page(1, "Proteus1Presets.syx");
  page.h.EnableMidi();
  const Bytes bank = page.BankBytes();
  Bytes edited = DumpAt(bank, 1);
  ASSERT_EQ(edited[kNumberLow], 64);
  ASSERT_LT(edited[kVolume1], 127);
  ++edited[kVolume1];
  edited[kDumpChecksumAt] = static_cast<std::uint8_t>((edited[kDumpChecksumAt] + 1) & 0x7F);
  using namespace key;
  page.h.Keys({kAlt1, kTab, kTab, kTab, kTab, kPlus, kF1, kEsc, kEsc, Typed('Y')});
  EXPECT_FALSE(page.Run());

  const Bytes sent = page.h.MidiBytes();
  EXPECT_EQ(Slice(sent, 0, 2), (Bytes{0xC0, 0x00}));
  Bytes asPresetZero = edited;
  asPresetZero[kNumberLow] = asPresetZero[kNumberHigh] = 0;
  EXPECT_EQ(Slice(sent, 2, 265), asPresetZero);
  EXPECT_EQ(Slice(sent, 267, 3), (Bytes{0x90, 36, 64}));
  // Then notes only: neither the step nor the save sends anything.
  const auto& messages = page.h.midiLog->messages;
  ASSERT_GT(messages.size(), 2u);
  for (std::size_t i = 2; i < messages.size(); ++i) {
    EXPECT_TRUE(messages[i][0] == 0x90 || messages[i][0] == 0x80) << "message " << i;
  }

  Bytes saved = bank;
  saved[kVolume1] = edited[kVolume1];
  saved[kDumpChecksumAt] = edited[kDumpChecksumAt];
  EXPECT_EQ(page.BankBytes(), saved);
  EXPECT_EQ(page.EditCopy(), page.h.ctx.presets.presetRecords[0]);
  EXPECT_TRUE(ScreenShows(page.h, "Available Presets"));
  EXPECT_EQ(page.session.position, 1);
}

// An edit is offered for saving only when another preset is really shown; the question is
// answered "Y" every time, so a save shows that it was asked.
TEST(PresetPage, PageUpAndDownOfferTheEditExceptAtTheEnds) {
  struct Case {
    int position;
    std::vector<Key> keys;  // after raising layer 1's sound start offset
    int positionAfter;
    bool saved;
  };
  using namespace key;
  const Case cases[] = {
      {1, {kEsc, kPgUp}, 1, false},
      {kWholeBankCount, {kEsc, kPgDn}, kWholeBankCount, false},
      {1, {kEsc, kPgDn}, 2, true},
      {kWholeBankCount, {kEsc, kPgUp}, kWholeBankCount - 1, true},
      {kChargePosition, {kPgDn}, kChargePosition + 1, true},
      {kChargePosition, {kPgUp}, kChargePosition - 1, true},
  };
  for (const auto& c : cases) {
    PageFixture page(c.position);
    const Bytes bank = page.BankBytes();
    ASSERT_LT(DumpAt(bank, c.position)[kSoundStart1], 127);
    page.h.Keys({kAlt1, kTab, kPlus});
    for (const Key k : c.keys) page.h.terminal.keys.push_back(k);
    page.h.Type("Y");
    EXPECT_FALSE(page.Run());

    const std::string what =
        "from " + std::to_string(c.position) + " with " + std::to_string(c.keys.back().code);
    EXPECT_EQ(page.session.position, c.positionAfter) << what;
    Bytes expected = bank;
    if (c.saved) {
      const std::size_t at = static_cast<std::size_t>(c.position - 1) * 265;
      ++expected[at + kSoundStart1];
      expected[at + kDumpChecksumAt] =
          static_cast<std::uint8_t>((expected[at + kDumpChecksumAt] + 1) & 0x7F);
    }
    EXPECT_EQ(page.BankBytes(), expected) << what;
    const bool editKept = c.positionAfter == c.position;
    EXPECT_EQ(page.EditCopy() != page.h.ctx.presets.presetRecords[0], editKept) << what;
    const std::string shownName = page.h.Text(1, 17, 12);
    EXPECT_EQ(page.h.ctx.editor.presetList[static_cast<std::size_t>(c.positionAfter)].substr(6),
              shownName)
        << what;
  }
}

TEST(PresetPage, EscInASectionThenOnThePageThenOnTheListEndsTheEditing) {
  PageFixture page(kChargePosition);
  page.h.Keys({key::kAlt1, key::kEsc, key::kEsc, key::kEsc});
  EXPECT_TRUE(page.Run());
  EXPECT_EQ(page.session.position, 0);
  EXPECT_EQ(page.BankBytes(), test::ReadBytes(test::ProteusFixture("Proteus1XRPresets.syx")));
}

// The bank on disk lost its last preset while the list still offers it.
TEST(PresetPage, APresetThatCannotBeReadLeavesTheUserAtTheList) {
  PageFixture page(kWholeBankCount - 1);
  std::filesystem::resize_file(page.bankPath, (kWholeBankCount - 1) * 265);
  page.h.Keys({key::kPgDn, key::Typed('x')});  // the key closes the report
  EXPECT_FALSE(page.Run());
  EXPECT_TRUE(ScreenShows(page.h, "Available Presets"));
  page.h.Keys({key::kPgDn, key::Typed('x'), key::kEsc});
  EXPECT_TRUE(page.Run());
  EXPECT_EQ(page.session.position, 0);
}

TEST(PresetPage, AltNRenamesTheEditCopy) {
  PageFixture page(kChargePosition);
  page.h.Keys({key::kAltN, key::kCtrlHome});
  page.h.Type("Thunder");
  page.h.Keys({key::kEnter});
  EXPECT_FALSE(page.Run());
  EXPECT_EQ(page.name, "Thunder     ");
  EXPECT_EQ(page.h.Text(1, 3, 26), "Preset Name:  Thunder     ");
  EXPECT_EQ(FieldText(page.EditCopy(), Field::Name).substr(0, 8), "54006800");
}

TEST(PresetPage, HelpComesUpAndGoesWithTheNextKey) {
  for (const auto& place : test::PagePlaces()) {
    PageFixture shown(kChargePosition);
    for (const Key k : place.keys) shown.h.terminal.keys.push_back(k);
    shown.h.Keys({key::kF10});
    EXPECT_FALSE(shown.Run());
    // As the terminal showed it while the help waited for its key.
    EXPECT_NE(shown.h.ShownRow(3).find("[Help]"), std::string::npos) << place.name;
    EXPECT_NE(shown.h.ShownRow(4).find("You can select a Preset to edit by..."), std::string::npos)
        << place.name;

    PageFixture page(kChargePosition);
    for (const Key k : place.keys) page.h.terminal.keys.push_back(k);
    EXPECT_FALSE(page.Run());
    const Grid before = page.h.ctx.screen.Cells();
    for (const Key k : place.keys) page.h.terminal.keys.push_back(k);
    page.h.Keys({key::kF10, key::Typed('x')});
    EXPECT_FALSE(page.Run());
    EXPECT_TRUE(page.h.ctx.screen.Cells() == before) << place.name;
  }
}

// F1 and F2 send the edit copy as preset 0 from anywhere; F1 selects that preset first and
// plays the test notes, F2 runs the player on the alternate file when there is one.
TEST(PresetPage, AuditionsSendTheEditCopyAsPresetZero) {
  struct Case {
    std::vector<Key> place;
    Key pressed;
    bool player;
  };
  using namespace key;
  const Case cases[] = {
      {{}, kF1, false},      {{}, kF2, true},      {{}, kF2, false},
      {{kAlt1}, kF1, false}, {{kAlt1}, kF2, true}, {{kAltL}, kF1, false},
      {{kAltO}, kF1, false}, {{kAltO}, kF2, true}, {{kAlt2, kTab}, kF1, false},
  };
  for (const auto& c : cases) {
    const std::string what =
        std::to_string(c.place.size()) + " keys in, key " + std::to_string(c.pressed.code);
    PageFixture page(1, "Proteus1Presets.syx");
    page.h.EnableMidi();
    if (c.player) {
      page.h.ctx.settings.playerCommand = "player";
      page.h.ctx.settings.altMidArgument = "/songs/BACH";
    }
    Bytes dump = DumpAt(page.BankBytes(), 1);
    dump[kNumberLow] = dump[kNumberHigh] = 0;
    for (const Key k : c.place) page.h.terminal.keys.push_back(k);
    page.h.Keys({c.pressed});
    EXPECT_FALSE(page.Run());

    const Bytes sent = page.h.MidiBytes();
    const bool f1 = c.pressed == kF1;
    const std::size_t dumpAt = f1 ? 2 : 0;
    EXPECT_EQ(Slice(sent, 0, 2) == (Bytes{0xC0, 0x00}), f1) << what << ": program change";
    EXPECT_EQ(Slice(sent, dumpAt, 265), dump) << what;
    EXPECT_EQ(sent.size() > dumpAt + 265, f1) << what << ": notes";
    EXPECT_EQ(page.h.runner.runs.size(), c.player ? 1u : 0u) << what;
    EXPECT_EQ(page.EditCopy(), page.h.ctx.presets.presetRecords[0]) << what;
  }
}

}  // namespace
}  // namespace pk
