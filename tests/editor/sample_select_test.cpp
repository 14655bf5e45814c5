/*
 * Tests the sample browser that Enter, or a step, opens from a layer's instrument field. Moving
 * keys choose a sample, Enter stores it into the edit copy, Esc leaves without storing, and F1 or
 * F2 store the sample and audition the edit copy. Most cases drive a PageFixture with queued keys
 * and then check the instrument field and the name the page shows selected on row 2. The name
 * search needs time between keys, so its test calls SampleSelect directly with PacedTerminal. Each
 * key there may advance a FakeClock before it is returned, and running out of keys throws to end
 * the browser.
 */
#include "editor/sample_select.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "editor/page_fixture.h"
#include "platform/keys.h"
#include "preset/preset_record.h"
#include "preset/sample_names.h"
#include "support/fakes.h"

namespace pk {
namespace {

using namespace std::chrono_literals;
using test::PageFixture;

constexpr int kChargePosition = 136;
constexpr int kSelected = 0x70;

std::string Describe(const std::vector<Key>& keys) {
  std::string text;
  for (const Key k : keys) text += (k.IsTyped() ? "'" : "#") + std::to_string(k.code) + " ";
  return text;
}

void Queue(test::EditHarness& h, const std::vector<Key>& keys) {
  for (const Key k : keys) h.terminal.keys.push_back(k);
}

// Layer 1 uses Inst1 and any other layer uses Inst2.
Field InstrumentField(int layer) {
  return layer == 1 ? Field::Inst1 : Field::Inst2;
}

int NameColumn(int layer) {
  // The page shows layer 1's sample name at column 14 and layer 2's at column 44.
  return layer == 1 ? 14 : 44;
}

std::string PaddedName(int sample) {
  // Names are padded to 16 characters, the width the page's name field uses.
  std::string name(kSampleNames[static_cast<std::size_t>(sample)].name);
  name.resize(16, ' ');
  return name;
}

TEST(SampleSelect, StoresTheSampleShownOnEnterOnly) {
  struct Case {
    int layer;
    const char* before;
    std::vector<Key> keys;
    const char* after;
    int shown;  // the sample whose name the page shows, selected
  };
  using namespace key;
  // Each case runs keys from a starting field value and expects both the stored value and the
  // sample shown selected. PgUp stops at sample 0, PgDn and a further Down stay on 255, and Up
  // from 0 stays at 0. Esc keeps 050A although the browser showed sample 5 again.
  const Case cases[] = {
      {1, "0000", {kAlt1, kEnter, kDown, kEnter}, "010A", 1},
      {1, "050A", {kAlt1, kPlus, kTab, kEnter}, "000B", 128},
      {2, "7A0B", {kAlt2, kMinus, kShiftTab, kEnter}, "7F0B", 255},  // 250 + 10 stops at 255
      {2, "7A0B", {kAlt2, kEnter, kShiftTab, kUp, kEnter}, "7E0B", 254},
      {1, "050A", {kAlt1, kEnter, kPgUp, kEnter}, "0000", 0},
      {1, "050A", {kAlt1, kEnter, kPgDn, kDown, kEnter}, "7F0B", 255},
      {1, "0000", {kAlt1, kEnter, kUp, kEnter}, "0000", 0},
      {1, "050A", {kAlt1, kEnter, kDown, kDown, kEsc}, "050A", 5},
      // The browser opens again at the last sample it showed in the section.
      {2, "0000", {kAlt2, kEnter, kDown, kDown, kEsc, kEnter, kEnter}, "020A", 2},
      // What is typed finds a sample by the start of its name.
      {1, "0000", {kAlt1, kEnter, Typed('m'), Typed('u'), kEnter}, "360A", 54},
  };
  for (const auto& c : cases) {
    PageFixture page(kChargePosition);
    // The start value is written into the edit copy before the keys run, and the expected copy
    // differs from it only in this instrument field.
    SetFieldText(page.EditCopy(), InstrumentField(c.layer), c.before);
    std::string expected = page.EditCopy();
    SetFieldText(expected, InstrumentField(c.layer), c.after);
    Queue(page.h, c.keys);
    EXPECT_FALSE(page.Run());
    EXPECT_EQ(page.EditCopy(), expected) << Describe(c.keys);
    EXPECT_EQ(page.h.Text(2, NameColumn(c.layer), 16), PaddedName(c.shown)) << Describe(c.keys);
    EXPECT_EQ(page.h.Attr(2, NameColumn(c.layer)), kSelected) << Describe(c.keys);
  }
}

TEST(SampleSelect, ShowsTheSampleAndGivesTheScreenBack) {
  PageFixture page(kChargePosition);
  SetFieldText(page.EditCopy(), Field::Inst1, "0000");
  // Two Downs from sample 0 show sample 2: its number at row 10, its name selected on row 15 and
  // its description on row 20.
  page.h.Keys({key::kAlt1, key::kEnter, key::kDown, key::kDown});
  EXPECT_FALSE(page.Run());
  EXPECT_NE(page.h.Row(2).find("[Sample Select]"), std::string::npos) << page.h.Dump();
  EXPECT_EQ(page.h.Text(10, 55, 3), " 2 ");
  EXPECT_EQ(page.h.Text(15, 9, 7), "Sample:");
  EXPECT_EQ(page.h.Text(15, 17, 25), "Piano Pad                ");
  EXPECT_EQ(page.h.Attr(15, 17), kSelected);
  EXPECT_NE(page.h.Row(20).find(kSampleNames[2].description), std::string::npos);

  PageFixture before(kChargePosition);
  SetFieldText(before.EditCopy(), Field::Inst1, "050A");
  before.h.Keys({key::kAlt1});
  EXPECT_FALSE(before.Run());
  PageFixture after(kChargePosition);
  SetFieldText(after.EditCopy(), Field::Inst1, "050A");
  // Opening the browser, moving, tabbing and pressing Esc must leave exactly the screen seen
  // before the browser opened.
  after.h.Keys({key::kAlt1, key::kEnter, key::kDown, key::kTab, key::kEsc});
  EXPECT_FALSE(after.Run());
  EXPECT_EQ(after.h.ctx.screen.Cells(), before.h.ctx.screen.Cells()) << after.h.Dump();
}

// F1 and F2 store the sample and send the edit copy as preset 0 (bytes 6-7, counted
// from 1), then play; the record keeps its own preset number.
TEST(SampleSelect, AuditionKeysStoreTheSampleAndSendTheEditCopyAsPresetZero) {
  // Both audition keys go through the same checks.
  for (const Key audition : {key::kF1, key::kF2}) {
    PageFixture page(kChargePosition);
    page.h.EnableMidi();
    SetFieldText(page.EditCopy(), Field::Inst2, "0000");
    const std::string presetNumber(FieldText(page.EditCopy(), Field::PresetNumber));
    ASSERT_NE(presetNumber, "0000");
    // Five Downs from sample 0 choose sample 5, stored as 050A before the dump is sent.
    page.h.Keys({key::kAlt2, key::kEnter, key::kDown, key::kDown, key::kDown, key::kDown,
                 key::kDown, audition});
    EXPECT_FALSE(page.Run());

    // System exclusive messages start with 0xF0. A note-on with velocity 0 counts as a note-off by
    // MIDI convention, so only nonzero velocities are counted.
    std::vector<std::vector<std::uint8_t>> dumps;
    int noteOns = 0;
    for (const auto& message : page.h.midiLog->messages) {
      if (!message.empty() && message[0] == 0xF0) dumps.push_back(message);
      if (message.size() == 3 && message[0] == 0x90 && message[2] != 0) ++noteOns;
      // Auditioning from inside a section sends no program change, unlike F1 on the page.
      EXPECT_NE(message.empty() ? 0 : message[0], 0xC0) << "no program change from a section";
    }
    ASSERT_EQ(dumps.size(), 1u) << "key #" << audition.code;
    ASSERT_EQ(dumps[0].size(), static_cast<std::size_t>(kDumpSize));
    EXPECT_EQ(dumps[0][5], 0x00);
    EXPECT_EQ(dumps[0][6], 0x00);
    // Bytes 89 and 90 of the sent dump carry the new Inst2 value, 05 and 0A.
    EXPECT_EQ(dumps[0][89], 0x05);
    EXPECT_EQ(dumps[0][90], 0x0A);
    EXPECT_GT(noteOns, 0) << "key #" << audition.code;
    // Only the sent copy is numbered 0; the edit copy keeps its preset number.
    EXPECT_EQ(FieldText(page.EditCopy(), Field::PresetNumber), presetNumber);
    EXPECT_EQ(FieldText(page.EditCopy(), Field::Inst2), "050A");
  }
}

TEST(SampleSelect, AuditionWithoutOutputStillStoresTheSample) {
  PageFixture page(kChargePosition);
  SetFieldText(page.EditCopy(), Field::Inst1, "0000");
  // MIDI is not enabled here, so nothing is sent, yet F1 still stores sample 1 as 010A.
  page.h.Keys({key::kAlt1, key::kEnter, key::kDown, key::kF1, key::kEsc});
  EXPECT_FALSE(page.Run());
  EXPECT_TRUE(page.h.MidiBytes().empty());
  EXPECT_EQ(FieldText(page.EditCopy(), Field::Inst1), "010A");
}

// Keys with the time that passes before each, for the pauses of the name search.
class PacedTerminal final : public Terminal {
 public:
  explicit PacedTerminal(test::FakeClock& clock) : clock_(clock) {}

  // Only the first character waits for the pause; the others follow at once, so "st" with 200ms is
  // one burst after a 200ms gap.
  void Type(std::string_view text, Clock::Duration pause) {
    for (const char c : text) {
      keys_.emplace_back(key::Typed(c), pause);
      pause = {};
    }
  }

  // Polling never sees a key; only WaitKey delivers the script.
  Key ReadKey() override { return key::kNone; }
  Key WaitKey() override {
    // SampleSelect does not return by itself, so running out of keys throws to stop it.
    if (keys_.empty()) throw test::ScriptEnded();
    const auto [next, pause] = keys_.front();
    keys_.pop_front();
    // The clock moves on by the pause before the key arrives, so the browser sees the delay when
    // it reads the time.
    clock_.now += pause;
    return next;
  }
  void Present() override {}
  void Bell() override { ++bells; }
  bool IsColourAdapter() const override { return true; }
  void Suspend() override {}
  void Resume() override {}

  // Counts Bell calls; the browser rings when no name matches what was typed.
  int bells = 0;

 private:
  test::FakeClock& clock_;
  std::deque<std::pair<Key, Clock::Duration>> keys_;
};

TEST(SampleSelect, TypingFindsTheNextSampleWhoseNameStartsSo) {
  struct Typing {
    const char* text;
    Clock::Duration pause;  // before its first character
  };
  struct Case {
    int start;
    std::vector<Typing> typing;
    int found;
    int bells;
  };
  // Searches start after the current sample and wrap past the last. The same letter typed again
  // goes on to the next match, and case is ignored. Characters after a 200ms gap still extend one
  // name, while a 1500ms gap starts a new search.
  const Case cases[] = {
      {0, {{"p", 0ms}}, 1, 0},                 // Piano
      {1, {{"p", 0ms}}, 2, 0},                 // the next one: Piano Pad
      {0, {{"pp", 0ms}}, 2, 0},                // the same letter again goes on
      {0, {{"St", 0ms}}, 39, 0},               // Strings, whatever the case
      {0, {{"s", 0ms}, {"t", 200ms}}, 39, 0},  // typed on: still one name
      {0, {{"s", 0ms}, {"t", 1500ms}}, 4, 0},  // after a pause: a new search, Tight Piano
      {0, {{"mu", 0ms}}, 54, 0},               // Muted Trumpet
      {0, {{"stx", 0ms}}, 39, 1},              // no such name: stays at Strings
      {5, {{"z", 0ms}}, 5, 1},
      {250, {{"p", 0ms}}, 1, 0},  // round past the last
  };
  for (const auto& c : cases) {
    test::FakeClock clock;
    test::FakeRunner runner;
    PacedTerminal terminal(clock);
    // The context is built from the fakes alone, without a page, so SampleSelect runs with the
    // paced terminal.
    EditContext ctx{terminal, clock, runner};
    for (const auto& typing : c.typing) terminal.Type(typing.text, typing.pause);
    int sample = c.start;
    // The sample is passed by reference and ends at the last one the browser showed when the
    // script ran out.
    try {
      SampleSelect(ctx, 1, sample);
      ADD_FAILURE() << "the browser ended by itself";
    } catch (const test::ScriptEnded&) {
    }
    EXPECT_EQ(sample, c.found) << c.typing[0].text;
    EXPECT_EQ(terminal.bells, c.bells) << c.typing[0].text;
  }
}

}  // namespace
}  // namespace pk
