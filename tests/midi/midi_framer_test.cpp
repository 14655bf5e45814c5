/*
 * Checks that MidiFramer turns bytes given to Add in any cutting into whole MIDI messages. Add
 * returns each message from the call that finishes it and holds a partial one until a later call.
 * Pending reports that an open SysEx is being held. A bank read from a file must split into equal
 * dumps that join back into the same bytes.
 */
#include "midi/midi_framer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One framer serves every send, so a message begun in one send can end in a later one. Messages
// are kept in the order Add returns them.
std::vector<Bytes> FrameAll(const std::vector<Bytes>& sends) {
  MidiFramer framer;
  std::vector<Bytes> out;
  for (const auto& send : sends) {
    for (auto& m : framer.Add(send)) out.push_back(std::move(m));
  }
  return out;
}

TEST(MidiFramer, CutsStreamsIntoWholeMessages) {
  struct Case {
    const char* what;
    std::vector<Bytes> sends;
    std::vector<Bytes> messages;
  };
  // The expected outputs set the framer's rules. Running status is written out in full. A
  // real-time byte inside a SysEx comes out first, as its own message. A status byte ends an open
  // SysEx as it stands. Stray data, a lone F7 and an unfinished short message are dropped.
  const Case cases[] = {
      {"SysEx in pieces",
       {{0xF0, 0x18}, {0x04, 0x00}, {0x23, 0xF7}},
       {{0xF0, 0x18, 0x04, 0x00, 0x23, 0xF7}}},
      {"notes in one send",
       {{0x90, 0x24, 0x40, 0x90, 0x24, 0x00}},
       {{0x90, 0x24, 0x40}, {0x90, 0x24, 0x00}}},
      {"byte by byte",
       {{0xC0}, {0x05}, {0xB0}, {0x07}, {0x64}},
       {{0xC0, 0x05}, {0xB0, 0x07, 0x64}}},
      {"running status written out",
       {{0x90, 0x3C, 0x40, 0x3E, 0x40}},
       {{0x90, 0x3C, 0x40}, {0x90, 0x3E, 0x40}}},
      {"real-time inside SysEx",
       {{0xF0, 0x01, 0xF8, 0x02, 0xF7}},
       {{0xF8}, {0xF0, 0x01, 0x02, 0xF7}}},
      {"SysEx cut off by a status byte",
       {{0xF0, 0x01, 0x90, 0x3C, 0x40}},
       {{0xF0, 0x01}, {0x90, 0x3C, 0x40}}},
      {"stray data and a lone F7 left out", {{0x12, 0x34, 0xF7, 0xC0, 0x01}}, {{0xC0, 0x01}}},
      {"short message cut by the next", {{0x90, 0x3C, 0xC0, 0x02}}, {{0xC0, 0x02}}},
      {"system common lengths",
       {{0xF2, 0x01, 0x02, 0xF6, 0xF3, 0x04}},
       {{0xF2, 0x01, 0x02}, {0xF6}, {0xF3, 0x04}}},
      {"GM System On",
       {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
       {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}},
  };
  for (const auto& c : cases) EXPECT_EQ(FrameAll(c.sends), c.messages) << c.what;
}

TEST(MidiFramer, HoldsAnOpenSysExUntilItsEnd) {
  MidiFramer framer;
  EXPECT_TRUE(framer.Add(Bytes{0xF0, 0x18}).empty());
  EXPECT_TRUE(framer.Pending());
  EXPECT_EQ(framer.Add(Bytes{0xF7}).size(), 1u);
  EXPECT_FALSE(framer.Pending());
}

TEST(MidiFramer, SplitsAWholeBankIntoItsDumps) {
  std::ifstream in(PK_TESTDATA_DIR "/proteus/Proteus1XRPresets.syx", std::ios::binary);
  const Bytes bank{std::istreambuf_iterator<char>(in), {}};
  // 67840 is 256 dumps of 265 bytes, the counts checked below. An unreadable file reads as empty
  // and fails here first.
  ASSERT_EQ(bank.size(), 67840u);
  MidiFramer framer;
  const auto messages = framer.Add(bank);
  ASSERT_EQ(messages.size(), 256u);
  Bytes joined;
  for (const auto& m : messages) {
    EXPECT_EQ(m.size(), 265u);
    joined.insert(joined.end(), m.begin(), m.end());
  }
  EXPECT_EQ(joined, bank);
}

}  // namespace
}  // namespace pk
