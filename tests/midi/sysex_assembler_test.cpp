/*
 * Checks SysExAssembler, which takes input bytes through Feed in any cutting and queues finished
 * events, taken one at a time with Next. Each event has a kind, its bytes and its full length.
 * AssembleAll drains the queue after every Feed, and Describe spells out events for failure
 * messages. The limit test feeds three messages before draining, so it also shows that the queue
 * keeps them in order. A message over the limit comes out as TooLong, with its true length and
 * only the limit's worth of bytes.
 */
#include "midi/sysex_assembler.h"

#include <gtest/gtest.h>

#include <string>

namespace pk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = InputEvent::Kind;

// The size of one dump, used as the limit for every assembler here.
constexpr std::size_t kLimit = 265;

struct Seen {
  Kind kind;
  Bytes bytes;
  std::size_t length;
  // The defaulted comparison lets whole event lists be compared with EXPECT_EQ.
  bool operator==(const Seen&) const = default;
};

std::string Describe(const std::vector<Seen>& events) {
  std::string text;
  for (const Seen& e : events) {
    text +=
        "[" + std::to_string(static_cast<int>(e.kind)) + " len " + std::to_string(e.length) + ":";
    for (const std::uint8_t b : e.bytes) text += " " + std::to_string(b);
    text += "]";
  }
  return text;
}

std::vector<Seen> AssembleAll(const std::vector<Bytes>& callbacks) {
  SysExAssembler assembler(kLimit);
  std::vector<Seen> seen;
  for (const Bytes& bytes : callbacks) {
    assembler.Feed(bytes);
    while (auto event = assembler.Next())
      seen.push_back({event->kind, event->bytes, event->length});
  }
  return seen;
}

TEST(SysExAssembler, BuildsMessagesFromAnyCuttingOfTheStream) {
  struct Case {
    const char* what;
    std::vector<Bytes> callbacks;
    std::vector<Seen> events;
  };
  // The expected events set the rules. Real-time bytes are dropped everywhere. An F0 or a channel
  // status ends an open SysEx as a Cut. Running status is reused for later data, but not after a
  // SysEx, where each data byte becomes a one-byte Other. An F7 outside a SysEx is an Other of its
  // own.
  const Case cases[] = {
      {"a message split across callbacks",
       {{0xF0, 0x18}, {0x04}, {0x00, 0x01, 0x05}, {0xF7}},
       {{Kind::SysEx, {0xF0, 0x18, 0x04, 0x00, 0x01, 0x05, 0xF7}, 7}}},
      {"two messages in one callback",
       {{0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7}},
       {{Kind::SysEx, {0xF0, 0x01, 0xF7}, 3}, {Kind::SysEx, {0xF0, 0x02, 0xF7}, 3}}},
      {"clock and active sensing inside a message are dropped",
       {{0xF0, 0x18, 0xF8}, {0xFE, 0x04, 0xF8, 0xF7}},
       {{Kind::SysEx, {0xF0, 0x18, 0x04, 0xF7}, 4}}},
      {"a new F0 cuts the message before it",
       {{0xF0, 0x18, 0x04}, {0xF0, 0x05, 0xF7}},
       {{Kind::Cut, {0xF0, 0x18, 0x04}, 3}, {Kind::SysEx, {0xF0, 0x05, 0xF7}, 3}}},
      {"a channel status cuts a message, and is a message itself",
       {{0xF0, 0x18, 0x90, 0x3C, 0x40}},
       {{Kind::Cut, {0xF0, 0x18}, 2}, {Kind::Other, {0x90, 0x3C, 0x40}, 3}}},
      {"running status before a message goes on after none of it",
       {{0x90, 0x3C, 0x40, 0x3E}, {0x40, 0xF0, 0x01, 0xF7, 0x3C, 0x00}},
       {{Kind::Other, {0x90, 0x3C, 0x40}, 3},
        {Kind::Other, {0x90, 0x3E, 0x40}, 3},
        {Kind::SysEx, {0xF0, 0x01, 0xF7}, 3},
        {Kind::Other, {0x3C}, 1},
        {Kind::Other, {0x00}, 1}}},
      {"program change by running status, one data byte each",
       {{0xC0, 0x05, 0x06}},
       {{Kind::Other, {0xC0, 0x05}, 2}, {Kind::Other, {0xC0, 0x06}, 2}}},
      {"a lone F7 and a tune request",
       {{0xF7, 0xF6}},
       {{Kind::Other, {0xF7}, 1}, {Kind::Other, {0xF6}, 1}}},
      {"real-time bytes alone make no message", {{0xF8, 0xFA, 0xFE}}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<Seen> got = AssembleAll(c.callbacks);
    EXPECT_EQ(got, c.events) << c.what << ": got " << Describe(got);
  }
}

TEST(SysExAssembler, KeepsAMessageOverTheLimitOutWithItsLength) {
  Bytes dump(kLimit, 0x11);
  dump.front() = 0xF0;
  dump.back() = 0xF7;
  Bytes longer(kLimit + 40, 0x22);
  longer.front() = 0xF0;
  longer.back() = 0xF7;

  SysExAssembler assembler(kLimit);
  assembler.Feed(dump);
  // One byte at a time, as a slow driver may deliver them.
  for (const std::uint8_t byte : longer) assembler.Feed(std::span(&byte, 1));
  assembler.Feed(dump);

  const auto exact = assembler.Next();
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->kind, Kind::SysEx);
  EXPECT_EQ(exact->bytes, dump);
  const auto tooLong = assembler.Next();
  ASSERT_TRUE(tooLong);
  EXPECT_EQ(tooLong->kind, Kind::TooLong);
  EXPECT_EQ(tooLong->length, longer.size());
  // Only the first 265 bytes are kept, while length counts all 305 received.
  EXPECT_EQ(tooLong->bytes.size(), kLimit);
  const auto after = assembler.Next();
  ASSERT_TRUE(after);
  // The message that follows the TooLong one is assembled in full.
  EXPECT_EQ(after->kind, Kind::SysEx) << "the next message is whole again";
  EXPECT_EQ(after->bytes, dump);
  EXPECT_FALSE(assembler.Next());
}

}  // namespace
}  // namespace pk
