#include "midi/midi_pacer.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace pk::test {
namespace {

TEST(Pacer, KeepsToTheCableRate) {
  FakeClock clock;
  Pacer pacer(clock, kMidiCableBytesPerSecond);
  pacer.Book(265);  // the first message goes at once
  EXPECT_EQ(clock.TotalSlept().count(), 0);
  pacer.Book(265);  // the next waits until the first is on the cable: 84.8 ms
  EXPECT_EQ(clock.TotalSlept().count(), 84800);
  for (int i = 2; i < 256; ++i) pacer.Book(265);
  // A whole bank takes its cable time, less the last dump's, and no more.
  EXPECT_EQ(clock.TotalSlept().count(), 255 * 84800);
}

TEST(Pacer, TimeSpentElsewhereCounts) {
  FakeClock clock;
  Pacer pacer(clock, kMidiCableBytesPerSecond);
  pacer.Book(265);
  clock.Sleep(Clock::Duration{50000});  // a note's delay, say
  pacer.Book(3);
  EXPECT_EQ(clock.TotalSlept().count(), 84800);
  clock.Sleep(Clock::Duration{1000000});
  pacer.Book(3);
  EXPECT_EQ(clock.TotalSlept().count(), 84800 + 1000000);
}

TEST(Pacer, RateZeroNeverWaits) {
  FakeClock clock;
  Pacer pacer(clock, 0);
  for (int i = 0; i < 10; ++i) pacer.Book(1000);
  EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
}  // namespace pk::test
