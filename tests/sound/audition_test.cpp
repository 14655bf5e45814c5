#include "sound/audition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "midi/note_tracker.h"
#include "preset/bank_fixture.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"
#include "support/sound_harness.h"

namespace pk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps messages and resets in one sequence, so their order can be checked.
class EventPort final : public MidiPort {
 public:
  explicit EventPort(std::vector<Bytes>& events) : events_(events) {}
  std::string Name() const override { return "events"; }
  bool Send(std::span<const std::uint8_t> bytes, std::string&) override {
    events_.emplace_back(bytes.begin(), bytes.end());
    return true;
  }
  void Reset() override { events_.push_back({}); }  // an empty event marks a reset

 private:
  std::vector<Bytes>& events_;
};

TEST(InstrumentWordHex, LowByteThenBank) {
  const std::pair<int, const char*> cases[] = {{0, "0000"},   {1, "010A"},   {15, "0F0A"},
                                               {127, "7F0A"}, {128, "000B"}, {200, "480B"},
                                               {255, "7F0B"}};
  for (const auto& [sample, word] : cases) EXPECT_EQ(InstrumentWordHex(sample), word) << sample;
}

TEST(Audition, SendsThePresetThenResetsThenPlays) {
  SoundHarness h;
  std::vector<Bytes> events;
  h.ctx.midi.Attach(std::make_unique<EventPort>(events), 0x330);
  Audition(h.ctx, InstrumentWordHex(1), 0x90, "", "", true);

  ASSERT_GE(events.size(), 3u);
  const Bytes& dump = events[0];
  ASSERT_EQ(dump.size(), 265u);
  const Bytes head = {0xF0, 0x18, 0x04, 0x00, 0x01, 0x00, 0x00, 0x41, 0x00};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), dump.begin()));
  EXPECT_EQ(dump[53], 0x01);  // bytes 54 and 55, counted from 1
  EXPECT_EQ(dump[54], 0x0A);
  EXPECT_EQ(dump[263], DumpChecksum(dump));
  EXPECT_EQ(dump[264], 0xF7);
  std::string name;  // bytes 8-31: twelve characters, low byte first
  for (std::size_t i = 7; i < 31; i += 2) name.push_back(static_cast<char>(dump[i]));
  EXPECT_EQ(name, "Acoust Grand");
  for (std::size_t i = 1; i < 264; ++i) ASSERT_LT(dump[i], 0x80) << "data byte " << i + 1;
  EXPECT_TRUE(events[1].empty()) << "the reset comes between the preset and the notes";
  EXPECT_EQ(events[2], (Bytes{0x90, 0x24, 0x40}));
}

// A board or peer that checks the checksum must take every sample's audition.
TEST(Audition, InstrumentWordChangesBytes54And55AndTheChecksum) {
  const auto low = AuditionPreset(InstrumentWordHex(1));
  const auto high = AuditionPreset(InstrumentWordHex(255));
  ASSERT_EQ(high.size(), 530u);
  EXPECT_EQ(high.substr(106, 4), "7F0B");
  EXPECT_EQ(low.substr(0, 106), high.substr(0, 106));
  EXPECT_EQ(low.substr(110, 416), high.substr(110, 416));
  for (const int sample : {0, 1, 100, 128, 200, 255}) {
    const std::string dump = HexToBytes(AuditionPreset(InstrumentWordHex(sample)));
    EXPECT_EQ(FindDumpFault(dump), DumpFault::None) << sample;
    EXPECT_EQ(static_cast<std::uint8_t>(dump[263]), DumpChecksum(dump)) << sample;
  }
}

// The note messages among those sent, in order.
std::vector<Bytes> NotesOf(const std::vector<Bytes>& messages) {
  std::vector<Bytes> notes;
  std::ranges::copy_if(messages, std::back_inserter(notes),
                       [](const Bytes& m) { return m.size() == 3; });
  return notes;
}

// True when every note-on is ended later by a note-off of the same key and status.
bool EveryNoteEnds(const std::vector<Bytes>& notes) {
  std::multiset<std::pair<int, int>> sounding;
  for (const Bytes& note : notes) {
    const std::pair<int, int> key{note[0], note[1]};
    if (note[2] != 0) {
      sounding.insert(key);
    } else if (const auto it = sounding.find(key); it != sounding.end()) {
      sounding.erase(it);
    } else {
      return false;
    }
  }
  return sounding.empty();
}

TEST(Audition, Cases) {
  struct Case {
    const char* what;
    bool callerSentPreset;  // the editors send their own record first
    const char* alternateText;
    const char* playerCommand;
    bool notes;
    bool presetSent;
    bool playerRun;
    bool notesPlayed;
  };
  const Case cases[] = {
      {"sample audition, Enter", false, "", "aplaymidi", false, true, false, false},
      {"F1", false, "", "aplaymidi", true, true, false, true},
      {"F2 with a player", false, "/m/bach", "aplaymidi", false, true, true, false},
      {"F2 wins over notes", false, "/m/bach", "aplaymidi", true, true, true, false},
      {"F2, no player: nothing more", false, "/m/bach", "", true, true, false, false},
      {"editor's own preset", true, "", "aplaymidi", true, false, false, true},
  };
  // C2 sounds at velocity 64 and ends before F2 starts.
  const std::vector<Bytes> phraseStart = {{0x90, 36, 64}, {0x90, 36, 0}, {0x90, 41, 64}};
  for (const auto& c : cases) {
    SoundHarness h;
    h.EnableMidi();
    h.ctx.settings.playerCommand = c.playerCommand;
    h.ctx.settings.altMidArgument = "/m/bach";
    // Only whether the preset text is empty counts: the caller has sent its preset itself.
    Audition(h.ctx, "010A", 0x90, c.callerSentPreset ? "Patched!" : "", c.alternateText, c.notes);
    const auto& messages = h.midiLog->messages;
    EXPECT_EQ(!messages.empty() && messages[0].size() == 265u, c.presetSent) << c.what;
    EXPECT_EQ(h.runner.runs.size(), c.playerRun ? 1u : 0u) << c.what;
    if (c.playerRun) {
      EXPECT_EQ(h.runner.runs[0], (std::vector<std::string>{"aplaymidi", "/m/bach.mid"})) << c.what;
    }
    const std::vector<Bytes> notes = NotesOf(messages);
    EXPECT_EQ(messages.size(), notes.size() + (c.presetSent ? 1u : 0u)) << c.what;
    if (c.notesPlayed) {
      ASSERT_GE(notes.size(), phraseStart.size()) << c.what;
      EXPECT_EQ(std::vector<Bytes>(notes.begin(), notes.begin() + 3), phraseStart) << c.what;
      EXPECT_TRUE(EveryNoteEnds(notes)) << c.what;
    } else {
      EXPECT_TRUE(notes.empty()) << c.what;
    }
  }
}

TEST(SendPreset, SendsTheRecordAsOneDumpToThePresetItNames) {
  SoundHarness h;
  h.EnableMidi();
  BankFile file;
  ASSERT_TRUE(file.Open(ProteusFixture("Proteus1Presets.syx").string(), true));
  PresetState presets;
  ReadPresetDump(file, 3, presets, 1);
  ASSERT_TRUE(SetFieldText(presets.presetRecords[1], Field::PresetNumber, "0000"));
  SendPreset(h.ctx.midi, presets, 1);

  auto expected = ReadBytes(ProteusFixture("Proteus1Presets.syx"));
  expected.erase(expected.begin(), expected.begin() + 2 * kDumpSize);
  expected.resize(kDumpSize);
  expected[5] = 0;
  expected[6] = 0;
  ASSERT_EQ(h.midiLog->messages.size(), 1u);
  EXPECT_EQ(h.midiLog->messages[0], expected);

  SendPreset(h.ctx.midi, presets, 2);  // there is no record 2
  EXPECT_EQ(h.midiLog->messages.size(), 1u);
}

TEST(PlayTestPattern, NotesOrderAndTiming) {
  SoundHarness h;
  h.EnableMidi();
  PlayTestPattern(h.ctx.midi, 0x91, 100);

  std::vector<int> on, off;
  for (const auto& m : h.midiLog->messages) {
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0], 0x91) << "every message uses the given status";
    (m[2] == 0 ? off : on).push_back(m[1]);
    if (m[2] != 0) {
      EXPECT_EQ(m[2], 100);
    }
  }
  const std::vector<int> expected = {36, 41, 46, 51, 56, 61, 66, 66, 61, 56, 51, 46, 41,
                                     36, 65, 69, 72, 65, 69, 72, 65, 69, 72, 64, 67, 72};
  EXPECT_EQ(on, expected);
  EXPECT_EQ(off, expected);  // each ended by a note-on with velocity 0
  EXPECT_EQ(h.midiLog->resets, 1);
  // 7 x 301 + 51 + 7 x 101 + 301 + 3 x (201 + 201) + 501 blocks of 0.794 ms.
  EXPECT_EQ(h.clock.TotalSlept().count(), 4873LL * 794);
}

// Keeps when each message was sent, in blocks of 25 scan lines.
class TimedPort final : public MidiPort {
 public:
  TimedPort(const FakeClock& clock, std::vector<std::string>& events)
      : clock_(clock), events_(events) {}
  std::string Name() const override { return "timed"; }
  bool Send(std::span<const std::uint8_t> bytes, std::string&) override {
    events_.push_back(std::to_string(clock_.now.count() / 794) + (bytes[2] ? " on " : " off ") +
                      std::to_string(bytes[1]));
    return true;
  }

 private:
  const FakeClock& clock_;
  std::vector<std::string>& events_;
};

// The phrase written out step by step: each note ends after its own delay, and the pauses
// between the parts come after the notes have ended.
TEST(PlayTestPattern, EachDelaySitsBetweenTheRightMessages) {
  std::vector<std::string> expected;
  long long block = 0;
  const auto play = [&](std::initializer_list<int> notes, int delay) {
    for (int n : notes) expected.push_back(std::to_string(block) + " on " + std::to_string(n));
    block += delay + 1;
    for (int n : notes) expected.push_back(std::to_string(block) + " off " + std::to_string(n));
  };
  const auto pause = [&](int delay) { block += delay + 1; };
  for (int n : {36, 41, 46, 51, 56, 61, 66}) play({n}, 300);
  pause(50);
  for (int n : {66, 61, 56, 51, 46, 41, 36}) play({n}, 100);
  pause(300);
  for (int i = 0; i < 3; ++i) {
    play({65, 69, 72}, 200);
    pause(200);
  }
  play({64, 67, 72}, 500);

  SoundHarness h;
  std::vector<std::string> events;
  h.ctx.midi.Attach(std::make_unique<TimedPort>(h.clock, events), 0x330);
  PlayTestPattern(h.ctx.midi, 0x90, 64);
  EXPECT_EQ(events, expected);
  EXPECT_EQ(h.clock.now.count(), block * 794);
}

// Nothing would sound: the phrase is not waited out.
TEST(PlayTestPattern, StopsAsSoonAsOutputIsOff) {
  SoundHarness off;
  PlayTestPattern(off.ctx.midi, 0x90, 64);
  EXPECT_TRUE(off.clock.sleeps.empty());

  SoundHarness failing;
  failing.EnableMidi();
  failing.ctx.midi.onFailure = [](const std::string&) {};
  failing.midiLog->onSend = [&failing](const std::vector<std::uint8_t>& message) {
    if (message[1] == 41) failing.midiLog->failNextSend = true;  // the second note will not end
  };
  PlayTestPattern(failing.ctx.midi, 0x90, 64);
  EXPECT_EQ(failing.midiLog->messages.size(), 3u);
  EXPECT_EQ(failing.clock.TotalSlept().count(), 2 * 301LL * 794) << "two notes, no more";
}

// The program may end in any wait of the F1 test phrase; closing the output afterwards,
// as the program does on its way out, leaves nothing sounding.
TEST(TestPhraseCutShort, LeavesNoNoteSoundingAfterClose) {
  struct Ending {};
  class EndingClock final : public Clock {
   public:
    explicit EndingClock(int sleeps) : sleepsLeft_(sleeps) {}
    Duration Now() const override { return Duration{0}; }
    void Sleep(Duration) override {
      if (sleepsLeft_-- == 0) throw Ending{};
    }

   private:
    int sleepsLeft_;
  };
  int cutWhileSounding = 0;
  for (int cut = 0;; ++cut) {
    EndingClock clock(cut);
    auto log = std::make_shared<CapturePort::Log>();
    MidiOut midi(clock);
    midi.Attach(std::make_unique<CapturePort>(log), 0x330);
    try {
      PlayTestPattern(midi, 0x93, 64);
      break;  // no wait left to cut
    } catch (const Ending&) {
    }
    if (midi.SoundingNotes() > 0) ++cutWhileSounding;
    midi.Close();
    NoteTracker device;  // what the board heard
    device.Sending(log->Bytes());
    device.Sent();
    EXPECT_EQ(device.Count(), 0) << "cut at wait " << cut;
  }
  EXPECT_GE(cutWhileSounding, 18) << "every note of the phrase is held in a wait";
}

}  // namespace
}  // namespace pk::test
