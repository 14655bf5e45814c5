#include "midi/midi_out.h"

#include <gtest/gtest.h>

#include "midi/note_tracker.h"
#include "preset/preset_codec.h"
#include "support/capture_port.h"
#include "support/fakes.h"

namespace pk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A MIDI output on a capture port, as the program's is with output on.
struct CapturedMidi {
  FakeClock clock;
  std::shared_ptr<CapturePort::Log> midiLog = std::make_shared<CapturePort::Log>();
  MidiOut midi{clock};

  void EnableMidi() { midi.Attach(std::make_unique<CapturePort>(midiLog), 0x330); }
  Bytes MidiBytes() const { return midiLog->Bytes(); }
};

TEST(SendHexString, TurnsDigitPairsIntoBytes) {
  struct Case {
    const char* hex;
    Bytes bytes;
  };
  const Case cases[] = {
      {"F018040023F7", {0xF0, 0x18, 0x04, 0x00, 0x23, 0xF7}},
      {"F7F", {0xF7, 0x0F}},   // a lone last digit is a byte of its own
      {"e0aB", {0xE0, 0xAB}},  // either case
      {"1G2Z", {0x01, 0x02}},  // a pair stops at its first non-digit
      {"ZZ7F", {0x00, 0x7F}},  // no digit at all gives 0
      {"", {}},
  };
  for (const auto& c : cases) {
    CapturedMidi h;
    h.EnableMidi();
    int readBack = -1;
    h.midi.SendHexString(c.hex, readBack);
    EXPECT_EQ(h.MidiBytes(), c.bytes) << "hex \"" << c.hex << "\"";
  }
}

TEST(MidiOut, EachCallReachesThePortAsOneMessage) {
  CapturedMidi h;
  h.EnableMidi();
  h.midi.SendHexString("F0180400F7C000");
  h.midi.SendByteString(std::string("\x01\x02", 2));
  h.midi.NoteOff(0x90, 60);
  const std::vector<Bytes> expected = {
      {0xF0, 0x18, 0x04, 0x00, 0xF7, 0xC0, 0x00}, {0x01, 0x02}, {0x90, 0x3C, 0x00}};
  EXPECT_EQ(h.midiLog->messages, expected);
}

// No fault above the port may put a stray status byte on the cable (a dump cut by one
// turns its remaining bytes into notes) or leave a receiver waiting for an F7. Such a
// send is refused whole and said; the port stays on for the next one.
TEST(MidiOut, RefusesASendWithAMalformedSystemExclusiveMessage) {
  const struct Case {
    const char* hex;
    bool sent;
  } cases[] = {
      {"F0180400F7", true},    {"C000F0010203F79040", true},
      {"C00000000000", true},  // no SysEx at all: the framer's business
      {"F018850102F7", false}, {"F0180400", false},
      {"F0180400F0F7", false}, {"F01804009040F7", false},
      {"F0F7F00102", false},
  };
  for (const Case& c : cases) {
    CapturedMidi h;
    h.EnableMidi();
    std::vector<std::string> said;
    h.midi.onRefused = [&](const std::string& message) { said.push_back(message); };
    const std::string bytes = HexToBytes(c.hex);
    EXPECT_EQ(h.midi.SendByteString(bytes), c.sent) << c.hex;
    h.midi.SendHexString(c.hex);
    EXPECT_EQ(h.midiLog->messages.size(), c.sent ? 2u : 0u) << c.hex;
    EXPECT_EQ(said.size(), c.sent ? 0u : 2u) << c.hex;
    for (const std::string& message : said)
      EXPECT_TRUE(message.starts_with("Not sent: ")) << message;
    EXPECT_TRUE(h.midi.Enabled()) << c.hex;
  }
}

TEST(MidiOut, WithNoPortConfiguredNothingIsSentButDelaysRun) {
  CapturedMidi h;
  h.midi.Attach(std::make_unique<CapturePort>(h.midiLog), 0);
  EXPECT_FALSE(h.midi.Enabled());
  h.midi.SendHexString("F0F7");
  h.midi.SendByteString("ab");
  h.midi.NoteOn(0x90, 60, 64);
  h.midi.NoteOff(0x90, 60);
  h.midi.PutMidiByte(0x90);
  h.midi.ResetMidiPort();
  h.midi.LineDelay(1);
  EXPECT_TRUE(h.midiLog->messages.empty());
  EXPECT_EQ(h.midiLog->resets, 0);
  EXPECT_EQ(h.clock.TotalSlept(), Clock::Duration{2 * 794});
}

TEST(MidiOut, ResetSendsNoBytes) {
  CapturedMidi h;
  h.EnableMidi();
  h.midi.ResetMidiPort();
  EXPECT_EQ(h.midiLog->resets, 1);
  EXPECT_TRUE(h.midiLog->messages.empty());
}

TEST(LineDelay, WaitsCountPlusOneBlocks) {
  const std::pair<int, long long> cases[] = {{0, 0}, {1, 1588}, {50, 40494}, {500, 397794}};
  for (const auto& [count, micros] : cases) {
    FakeClock clock;
    MidiOut midi(clock);
    midi.LineDelay(count);
    EXPECT_EQ(clock.TotalSlept().count(), micros) << "count " << count;
  }
}

TEST(MidiOut, AFailingPortTurnsOutputOffWithOneMessage) {
  CapturedMidi h;
  h.EnableMidi();
  std::vector<std::string> messages;
  h.midi.onFailure = [&](const std::string& m) { messages.push_back(m); };
  h.midiLog->failNextSend = true;
  h.midi.SendHexString("F0F7");
  h.midi.SendHexString("F0F7");  // output is off now: nothing more, no second message
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "MIDI port capture: device unplugged.");
  EXPECT_FALSE(h.midi.Enabled());
  EXPECT_TRUE(h.midiLog->messages.empty());
}

// Notes left sounding when the program ends or changes port would hold for ever on a
// board.
class NotesOff : public testing::Test {
 protected:
  NotesOff() { midi.Attach(std::make_unique<CapturePort>(log), 0x330); }

  // Three notes sound afterwards: 0x30 and 0x40 on channel 2, 0x24 on channel 1.
  void PlaySome() {
    midi.NoteOn(0x90, 0x3C, 64);
    midi.NoteOn(0x91, 0x24, 64);
    midi.SendByteString("\x92\x40\x40\x30\x40");  // running status
    midi.SendHexString("913C40");
    midi.PutMidiByte(0x81);  // note-off, one byte at a time
    midi.PutMidiByte(0x3C);
    midi.PutMidiByte(0x40);
    midi.NoteOff(0x90, 0x3C);
  }

  FakeClock clock;
  std::shared_ptr<CapturePort::Log> log = std::make_shared<CapturePort::Log>();
  MidiOut midi{clock};
};

const Bytes kExpectedOffs = {0x91, 0x24, 0x00, 0x92, 0x30, 0x00, 0x92, 0x40, 0x00};

TEST_F(NotesOff, AllNotesOffSendsExactlyTheNoteOffsNeeded) {
  PlaySome();
  EXPECT_EQ(midi.SoundingNotes(), 3);
  EXPECT_TRUE(midi.NoteSounding(2, 0x30));
  EXPECT_FALSE(midi.NoteSounding(0, 0x3C));
  const std::size_t before = log->messages.size();
  midi.AllNotesOff();
  ASSERT_EQ(log->messages.size(), before + 1);
  EXPECT_EQ(log->messages.back(), kExpectedOffs);
  EXPECT_EQ(midi.SoundingNotes(), 0);
  midi.AllNotesOff();
  EXPECT_EQ(log->messages.size(), before + 1) << "nothing left to turn off";
}

TEST_F(NotesOff, BeforeThePortIsReplacedOrClosed) {
  PlaySome();
  auto newLog = std::make_shared<CapturePort::Log>();
  midi.Attach(std::make_unique<CapturePort>(newLog), 0x330);
  EXPECT_EQ(log->messages.back(), kExpectedOffs);
  EXPECT_TRUE(newLog->messages.empty());
  EXPECT_EQ(midi.SoundingNotes(), 0);

  midi.NoteOn(0x95, 0x3C, 1);
  midi.Close();
  EXPECT_EQ(newLog->messages.back(), (Bytes{0x95, 0x3C, 0x00}));
  EXPECT_FALSE(midi.Enabled());
}

// Closing is the end of the program: the note-offs go, and then everything sent is let
// leave before the device closes; a closed output has nothing left to drain.
TEST_F(NotesOff, ClosingDrainsThePortAfterTheNoteOffs) {
  midi.NoteOn(0x90, 0x3C, 64);
  midi.Close();
  ASSERT_EQ(log->messages.size(), 2u);
  EXPECT_EQ(log->messages.back(), (Bytes{0x90, 0x3C, 0x00}));
  EXPECT_EQ(log->drainedAfter, std::vector<std::size_t>{2});
  midi.Close();
  EXPECT_EQ(log->drainedAfter.size(), 1u);
}

TEST_F(NotesOff, WhenTheOutputGoesAway) {
  auto lastLog = std::make_shared<CapturePort::Log>();
  {
    MidiOut last(clock);
    last.Attach(std::make_unique<CapturePort>(lastLog), 0x330);
    last.NoteOn(0x9F, 0x7F, 127);
  }
  EXPECT_EQ(lastLog->messages.back(), (Bytes{0x9F, 0x7F, 0x00}));
}

TEST_F(NotesOff, NothingIsOwedToAPortThatFailed) {
  PlaySome();
  log->failNextSend = true;
  midi.NoteOn(0x90, 0x3C, 64);
  EXPECT_FALSE(midi.Enabled());
  EXPECT_EQ(midi.SoundingNotes(), 0);
}

// The program may end in the middle of a send (pacing waits in it): a note that may have
// gone out is turned off all the same.
TEST_F(NotesOff, ASendCutShortStillCountsItsNoteOns) {
  class ThrowingPort final : public MidiPort {
   public:
    std::string Name() const override { return "throwing"; }
    bool Send(std::span<const std::uint8_t> bytes, std::string&) override {
      if (throwNext) {
        throwNext = false;
        throw std::runtime_error("the program ends");
      }
      sent.emplace_back(bytes.begin(), bytes.end());
      return true;
    }
    bool throwNext = true;
    std::vector<Bytes> sent;
  };
  auto port = std::make_unique<ThrowingPort>();
  ThrowingPort& device = *port;
  midi.Attach(std::move(port), 0x330);
  EXPECT_THROW(midi.NoteOn(0x90, 0x3C, 64), std::runtime_error);
  EXPECT_TRUE(midi.NoteSounding(0, 0x3C));
  midi.AllNotesOff();
  ASSERT_EQ(device.sent.size(), 1u);
  EXPECT_EQ(device.sent.back(), (Bytes{0x90, 0x3C, 0x00}));
}

}  // namespace
}  // namespace pk::test
