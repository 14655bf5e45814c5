#include "platform/input_timing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/key_printer.h"

namespace pk {
namespace {

using std::chrono::milliseconds;

const InputTime kStart = InputTime() + std::chrono::hours(1);

// One read of the terminal (bytes at a time) or a look at the clock (no bytes).
struct Event {
  int ms;
  std::string bytes;
};

std::vector<Key> Keys(const std::vector<Event>& events) {
  TimedKeyDecoder decoder;
  std::vector<Key> keys;
  for (const auto& event : events) {
    const InputTime at = kStart + milliseconds(event.ms);
    if (event.bytes.empty()) {
      decoder.Tick(at);
    } else {
      decoder.Feed(event.bytes, at);
    }
  }
  while (decoder.HasKey()) keys.push_back(decoder.Next());
  return keys;
}

TEST(TimedKeyDecoder, TheEscTimeoutRunsAsTheKeysWereTyped) {
  const Key altY = key::Extended(21);
  const Key y = key::Typed('y');
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"Esc and y in one read", {{0, "\x1by"}}, {altY}},
      {"y 10 ms after Esc", {{0, "\x1b"}, {10, "y"}}, {altY}},
      {"y 24 ms after Esc, looked at in between", {{0, "\x1b"}, {20, ""}, {24, "y"}}, {altY}},
      // The wait ran out before y came, even though nobody looked at the clock then (the
      // program was sending MIDI).
      {"y 100 ms after Esc", {{0, "\x1b"}, {100, "y"}}, {key::kEsc, y}},
      {"y 25 ms after Esc", {{0, "\x1b"}, {25, "y"}}, {key::kEsc, y}},
      {"Esc alone, clock looked at late", {{0, "\x1b"}, {24, ""}, {300, ""}}, {key::kEsc}},
      {"Esc alone, clock looked at too early", {{0, "\x1b"}, {24, ""}}, {}},
      {"a sequence in two reads", {{0, "\x1bO"}, {3, "P"}}, {key::kF1}},
      {"a sequence cut by the timeout",
       {{0, "\x1b["}, {40, "A"}},
       {key::Extended(26), key::Typed('A')}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(c.events), c.keys) << c.what;
}

TEST(TimedKeyDecoder, DueIsTheEndOfTheWaitForTheRestOfASequence) {
  TimedKeyDecoder decoder;
  EXPECT_FALSE(decoder.Due());
  decoder.Feed("a", kStart);
  EXPECT_FALSE(decoder.Due());
  decoder.Feed("\x1b", kStart + milliseconds(5));
  ASSERT_TRUE(decoder.Due());
  EXPECT_EQ(*decoder.Due(), kStart + milliseconds(5) + KeyDecoder::kEscapeDelay);
  decoder.Tick(*decoder.Due());
  EXPECT_FALSE(decoder.Due());
  EXPECT_EQ(decoder.Next(), key::Typed('a'));
  EXPECT_EQ(decoder.Next(), key::kEsc);
}

// Times (ms from the first change) at which a burst of changes is drawn again, when the
// terminal looks at the settler every millisecond.
std::vector<int> Redraws(const std::vector<int>& changes, int until) {
  ResizeSettler settler;
  std::vector<int> redraws;
  std::size_t next = 0;
  for (int ms = 0; ms <= until; ++ms) {
    const InputTime now = kStart + milliseconds(ms);
    while (next < changes.size() && changes[next] == ms) {
      settler.Changed(now);
      ++next;
    }
    if (settler.TakeDue(now)) redraws.push_back(ms);
  }
  EXPECT_FALSE(settler.Pending());
  return redraws;
}

TEST(ResizeSettler, ABurstOfChangesIsDrawnOnceWhenTheSizeSettles) {
  std::vector<int> burst;  // 20 changes 10 ms apart
  for (int i = 0; i < 20; ++i) burst.push_back(i * 10);
  EXPECT_EQ(Redraws(burst, 1000), std::vector<int>({190 + 40}));
  EXPECT_EQ(Redraws({0}, 1000), std::vector<int>({40}));
}

TEST(ResizeSettler, ALongBurstIsDrawnNowAndThenAndOnceMoreAtItsEnd) {
  std::vector<int> drag;  // a window dragged for a second
  for (int ms = 0; ms <= 1000; ms += 20) drag.push_back(ms);
  EXPECT_EQ(Redraws(drag, 2000), std::vector<int>({250, 510, 770, 1030}));
}

TEST(Earliest, PicksTheEarliestTimeThatIsSet) {
  const InputTime a = kStart;
  const InputTime b = kStart + milliseconds(1);
  EXPECT_EQ(Earliest({std::nullopt, b, a}), a);
  EXPECT_EQ(Earliest({b, std::nullopt}), b);
  EXPECT_FALSE(Earliest({std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace pk
