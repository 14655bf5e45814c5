/*
 * Tests the sound design keys on the preset page: Alt+M and Alt+J mutate the edit copy, Alt+W
 * opens a morph window that blends it with the copied preset, Alt+U undoes, and F1 auditions. Each
 * test queues keys on a PageFixture and runs it. It then compares the edit copy, the screen and
 * the MIDI bytes sent against results computed directly with Mutate and Morph. The page's random
 * source and the Mutated helper start from the same seed, so both draw the same numbers in the
 * same order.
 */
#include "editor/sound_design_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/bank_desk.h"
#include "editor/page_fixture.h"
#include "editor/preset_page_layout.h"
#include "editor/sound_design.h"
#include "platform/keys.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "ui/number_field.h"

namespace pk {
namespace {

using test::Join;
using test::KeyList;
using test::PageFixture;
using Bytes = std::vector<std::uint8_t>;

// Dump 1 holds preset 64, dump 2 preset 65: two sounds with many values apart.
constexpr const char* kBank = "Proteus1Presets.syx";
// The expected record matches the page's only while both the page and Mutated start their
// RandomSource from this value and draw in the same order.
constexpr std::uint64_t kSeed = 7;
// The byte second from the end of a dump; AuditionDump and SentDump both zero it, so dumps compare
// equal whatever checksum they carry.
constexpr std::size_t kChecksumByte = kDumpSize - 2;

const Key kAltM = key::Alt('m'), kAltJ = key::Alt('j'), kAltW = key::Alt('w'),
          kAltU = key::Alt('u');

// Keys are appended in order; Run then consumes them one by one as if typed.
void Queue(test::EditHarness& h, const KeyList& keys) {
  for (const Key k : keys) h.terminal.keys.push_back(k);
}

// The record after `presses` mutations from the seed, as the page makes them.
std::string Mutated(std::string record, int presses,
                    MutateStrength strength = MutateStrength::Gentle) {
  // A fresh source on each call makes the result repeatable; `presses` must equal the mutations
  // the page kept, since each press draws further numbers.
  RandomSource random(kSeed);
  for (int i = 0; i < presses; ++i) Mutate(record, SoundParameters(), random, strength);
  return record;
}

// The dump of the record as an audition sends it: numbered preset 0. The checksum byte
// is left out of comparisons: whether a changed dump carries a new one is not this
// feature's business.
Bytes AuditionDump(std::string record) {
  // An audition sends the sound as preset 0, so the expected dump is encoded from the record
  // renumbered "0000".
  SetFieldText(record, Field::PresetNumber, "0000");
  const DumpBytes dump = DumpFromRecord(record);
  Bytes bytes(dump.begin(), dump.end());
  bytes[kChecksumByte] = 0;
  return bytes;
}

// The dump that F1 sent: after the program change C0 00, before the notes.
Bytes SentDump(const Bytes& sent) {
  // The EXPECT records the failure, and the early return keeps the slice below from reading past
  // the end; the empty result then also fails the caller's comparison.
  EXPECT_GE(sent.size(), 2 + static_cast<std::size_t>(kDumpSize));
  if (sent.size() < 2 + static_cast<std::size_t>(kDumpSize)) return {};
  // The first two bytes must be the program change C0 00 that precedes the dump.
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 2), (Bytes{0xC0, 0x00}));
  Bytes dump(sent.begin() + 2, sent.begin() + 2 + kDumpSize);
  dump[kChecksumByte] = 0;
  return dump;
}

class SoundDesignPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeds the page as Mutated seeds itself, and keeps record 0 before any key so tests can
    // compare against it.
    page.h.ctx.editor.random = RandomSource(kSeed);
    asRead = page.h.ctx.presets.presetRecords[0];
  }
  // Slices dump `dump` (counted from 1) out of the bank file, so dump 2 starts kDumpSize bytes in.
  // It puts that dump on the clipboard as a copied preset and decodes it into `b` for expected
  // Morph results.
  void Copy(int dump) {
    const auto bytes = test::ReadBytes(test::ProteusFixture(kBank));
    DumpBytes copied{};
    const auto from = static_cast<std::size_t>((dump - 1) * kDumpSize);
    for (std::size_t i = 0; i < copied.size(); ++i) copied[i] = bytes[from + i];
    page.h.ctx.editor.clipboard = CopiedPreset{copied, "2. Other from P1.PBK"};
    b = RecordFromDump(copied);
  }
  bool Shows(const std::string& text) const {
    return page.h.Dump().find(text) != std::string::npos;
  }

  PageFixture page{1, kBank};
  std::string asRead;
  std::string b;
};

// After Alt+M, F1 must send the mutated sound, not the one as read, and Alt+U must then restore
// the edit copy as read.
TEST_F(SoundDesignPage, MutateAuditionThenUndo) {
  const std::string mutated = Mutated(asRead, 1);
  ASSERT_NE(mutated, asRead) << "the seed must change something";
  page.h.EnableMidi();
  Queue(page.h, {kAltM, key::kF1, kAltU});
  EXPECT_FALSE(page.Run());
  EXPECT_EQ(SentDump(page.h.MidiBytes()), AuditionDump(mutated));
  EXPECT_NE(SentDump(page.h.MidiBytes()), AuditionDump(asRead));
  EXPECT_EQ(page.EditCopy(), asRead);
}

// Each press is one step, wherever it is pressed; the foot line counts what changed.
TEST_F(SoundDesignPage, EachPressIsOneUndoStep) {
  // The keys that move the cursor into a field before Alt+M, so that a press inside a field can be
  // checked.
  const KeyList toVolume1 = {key::kAlt1, key::kTab, key::kTab, key::kTab, key::kTab};
  const struct {
    const char* what;
    KeyList keys;
    int presses;  // mutations left in the edit copy
    MutateStrength strength;
  } cases[] = {
      {"one press", {kAltM}, 1, MutateStrength::Gentle},
      {"two presses mutate twice", {kAltM, kAltM}, 2, MutateStrength::Gentle},
      {"one undo takes back one", {kAltM, kAltM, kAltU}, 1, MutateStrength::Gentle},
      {"two undo both", {kAltM, kAltM, kAltU, kAltU}, 0, MutateStrength::Gentle},
      {"in a field", Join({toVolume1, {kAltM}}), 1, MutateStrength::Gentle},
      {"in a field, undone", Join({toVolume1, {kAltM, kAltU}}), 0, MutateStrength::Gentle},
      {"on an option page", {key::kAltO, key::kEnter, kAltM}, 1, MutateStrength::Gentle},
      {"on an option page, undone",
       {key::kAltO, key::kEnter, kAltM, kAltU},
       0,
       MutateStrength::Gentle},
      {"the wild form", {kAltJ}, 1, MutateStrength::Wild},
  };
  // Each case gets its own fixture, seeded alike, so no history or random draws carry over from an
  // earlier case.
  for (const auto& c : cases) {
    PageFixture fresh(1, kBank);
    fresh.h.ctx.editor.random = RandomSource(kSeed);
    Queue(fresh.h, c.keys);
    EXPECT_FALSE(fresh.Run()) << c.what;
    // Zero presses expects the record as read, so a full undo must give it back exactly.
    EXPECT_EQ(fresh.EditCopy(), Mutated(asRead, c.presses, c.strength)) << c.what;
  }
}

TEST_F(SoundDesignPage, FootLineCountsAndPageShowsTheNewValues) {
  std::string mutated = asRead;
  RandomSource random(kSeed);
  // Mutate returns how many parameters it changed; the foot line must report that same count.
  const int changed = Mutate(mutated, SoundParameters(), random, MutateStrength::Gentle);
  Queue(page.h, {kAltM});
  EXPECT_FALSE(page.Run());
  // Row 25 is the foot line that carries the status message.
  const std::string foot = page.h.RowTrimmed(25);
  EXPECT_NE(foot.find("Mutated: " + std::to_string(changed) + " parameters changed."),
            std::string::npos)
      << foot;
  // Every plain layer row of each layer must show, in that layer's column, the mutated value in
  // its number form.
  for (int layer = 1; layer <= kLayerCount; ++layer) {
    for (const LayerRow& row : kLayerRows) {
      if (row.kind != FieldKind::Plain) continue;
      const std::string shown = NumberForm(
          SteppedValue(FieldText(mutated, row.field[static_cast<std::size_t>(layer - 1)])));
      EXPECT_EQ(page.h.Text(row.row, LayerOf(layer).fieldColumn, static_cast<int>(shown.size())),
                shown)
          << row.label << " layer " << layer;
    }
  }
}

// With nothing on the clipboard, Alt+W only writes the message: the record stays as read and no
// window opens.
TEST_F(SoundDesignPage, MorphWithoutACopySaysToCopyFirst) {
  Queue(page.h, {kAltW});
  EXPECT_FALSE(page.Run());
  EXPECT_NE(page.h.RowTrimmed(25).find("copy a preset with F5 in the list first"),
            std::string::npos)
      << page.h.RowTrimmed(25);
  EXPECT_EQ(page.EditCopy(), asRead);
  EXPECT_FALSE(Shows("Morph A"));
}

TEST_F(SoundDesignPage, MorphWindowOpensAtHalfWay) {
  Copy(2);
  Queue(page.h, {kAltW});
  EXPECT_FALSE(page.Run());
  // The script ends while the window waits for a key: the terminal shows it.
  EXPECT_NE(page.h.ShownRow(12).find("Morph A <- 50% -> B"), std::string::npos)
      << page.h.ShownRow(12);
  // Opening the window already applies the 50 % blend to the edit copy.
  EXPECT_EQ(page.EditCopy(), Morph(asRead, b, 50, SoundParameters()));
}

// The blend moves in tens within 0-100 %; Enter keeps it as one step, Esc drops it.
TEST_F(SoundDesignPage, MorphMovesKeepsAndDrops) {
  using namespace key;
  // Right and + move ten toward B, Left and - ten toward A, clamped to 0-100. For example, + - -
  // from 50 gives 40, and eight Rights from 50 stop at 100.
  const struct {
    const char* what;
    KeyList keys;
    int percent;  // -1: the edit copy as read
    const char* shown;
  } cases[] = {
      {"Right twice", {kAltW, kRight, kRight}, 70, "Morph A <- 70% -> B"},
      {"+ and -", {kAltW, kPlus, kMinus, kMinus}, 40, "Morph A <- 40% -> B"},
      {"no further than B", Join({{kAltW}, KeyList(8, kRight)}), 100, "Morph A <- 100% -> B"},
      {"no further than A", Join({{kAltW}, KeyList(8, kLeft)}), 0, "Morph A <- 0% -> B"},
      {"kept", {kAltW, kRight, kEnter}, 60, nullptr},
      {"kept, then undone in one step", {kAltW, kRight, kRight, kEnter, Alt('u')}, -1, nullptr},
      {"dropped", {kAltW, kRight, kEsc}, -1, nullptr},
      {"from a section", {kAlt1, kAltW, kLeft, kEnter}, 40, nullptr},
  };
  for (const auto& c : cases) {
    PageFixture fresh(1, kBank);
    // Copy fills this class's clipboard and `b`; the next line hands that clipboard to the fresh
    // fixture.
    Copy(2);
    fresh.h.ctx.editor.clipboard = page.h.ctx.editor.clipboard;
    Queue(fresh.h, c.keys);
    EXPECT_FALSE(fresh.Run()) << c.what;
    // A percent of -1 stands for the record as read; anything else is the blend Morph gives.
    const std::string expected =
        c.percent < 0 ? asRead : Morph(asRead, b, c.percent, SoundParameters());
    EXPECT_EQ(fresh.EditCopy(), expected) << c.what;
    const std::string screen = fresh.h.Dump();
    // Without a shown text the window must be closed, so "Morph A" may appear nowhere on the
    // screen.
    if (c.shown != nullptr) {
      EXPECT_NE(fresh.h.ShownRow(12).find(c.shown), std::string::npos) << c.what << "\n"
                                                                       << fresh.h.ShownRow(12);
    } else {
      EXPECT_EQ(screen.find("Morph A"), std::string::npos) << c.what << "\n" << screen;
    }
  }
}

// F1 inside the window sends the 70 % blend. Esc then drops it without a history step, so Alt+U
// only reports that nothing is left to undo.
TEST_F(SoundDesignPage, F1PlaysTheBlendAndDropLeavesNothingToUndo) {
  Copy(2);
  page.h.EnableMidi();
  Queue(page.h, {kAltW, key::kRight, key::kRight, key::kF1, key::kEsc, kAltU});
  EXPECT_FALSE(page.Run());
  EXPECT_EQ(SentDump(page.h.MidiBytes()), AuditionDump(Morph(asRead, b, 70, SoundParameters())));
  EXPECT_EQ(page.EditCopy(), asRead);
  EXPECT_NE(page.h.RowTrimmed(25).find("Nothing to undo."), std::string::npos)
      << page.h.RowTrimmed(25);
}

}  // namespace
}  // namespace pk
