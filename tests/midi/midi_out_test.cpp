#include "midi/midi_out.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace pk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SendHexString, TurnsDigitPairsIntoBytes) {
  struct Case {
    const char* hex;
    Bytes bytes;
  };
  const Case cases[] = {
      {"F018040023F7", {0xF0, 0x18, 0x04, 0x00, 0x23, 0xF7}},
      {"F7F", {0xF7, 0x0F}},   // a lone last digit is a byte of its own
      {"f0aB", {0xF0, 0xAB}},  // either case
      {"1G2Z", {0x01, 0x02}},  // a pair stops at its first non-digit
      {"ZZ7F", {0x00, 0x7F}},  // no digit at all gives 0
      {"", {}},
  };
  for (const auto& c : cases) {
    Harness h;
    h.EnableMidi();
    int readBack = -1;
    h.ctx.midi.SendHexString(c.hex, readBack);
    EXPECT_EQ(h.MidiBytes(), c.bytes) << "hex \"" << c.hex << "\"";
  }
}

TEST(MidiOut, EachCallReachesThePortAsOneMessage) {
  Harness h;
  h.EnableMidi();
  h.ctx.midi.SendHexString("F0180400");
  h.ctx.midi.SendByteString(std::string("\x01\x02\xF7", 3));
  h.ctx.midi.NoteOff(0x90, 60);
  const std::vector<Bytes> expected = {
      {0xF0, 0x18, 0x04, 0x00}, {0x01, 0x02, 0xF7}, {0x90, 0x3C, 0x00}};
  EXPECT_EQ(h.midiLog->messages, expected);
}

TEST(MidiOut, WithNoPortConfiguredNothingIsSentButDelaysRun) {
  Harness h;
  h.ctx.midi.Attach(std::make_unique<CapturePort>(h.midiLog), 0);
  EXPECT_FALSE(h.ctx.midi.Enabled());
  h.ctx.midi.SendHexString("F0F7");
  h.ctx.midi.SendByteString("ab");
  h.ctx.midi.NoteOn(0x90, 60, 64);
  h.ctx.midi.NoteOff(0x90, 60);
  h.ctx.midi.PutMidiByte(0x90);
  h.ctx.midi.ResetMidiPort();
  h.ctx.midi.LineDelay(1);
  EXPECT_TRUE(h.midiLog->messages.empty());
  EXPECT_EQ(h.midiLog->resets, 0);
  EXPECT_EQ(h.clock.TotalSlept(), Clock::Duration{2 * 794});
}

TEST(MidiOut, ResetSendsNoBytes) {
  Harness h;
  h.EnableMidi();
  h.ctx.midi.ResetMidiPort();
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
  Harness h;
  h.EnableMidi();
  std::vector<std::string> messages;
  h.ctx.midi.onFailure = [&](const std::string& m) { messages.push_back(m); };
  h.midiLog->failNextSend = true;
  h.ctx.midi.SendHexString("F0F7");
  h.ctx.midi.SendHexString("F0F7");  // output is off now: nothing more, no second message
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "MIDI port capture: device unplugged.");
  EXPECT_FALSE(h.ctx.midi.Enabled());
  EXPECT_TRUE(h.midiLog->messages.empty());
}

}  // namespace
}  // namespace pk::test
