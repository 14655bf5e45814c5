#include "midi/midi_pacer.h"

#include <gtest/gtest.h>

#include <vector>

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

// A busy machine: every sleep ends `late` after it should, and one of them, before
// message `stallAt`, ends a whole `stall` late.
class LateClock final : public Clock {
 public:
  LateClock(Duration late, int stallAt, Duration stall)
      : late_(late), stallAt_(stallAt), stall_(stall) {}
  Duration Now() const override { return now_; }
  void Sleep(Duration duration) override {
    now_ += duration + late_;
    if (++sleeps_ == stallAt_) now_ += stall_;
  }

 private:
  Duration now_{0};
  Duration late_;
  int stallAt_;
  Duration stall_;
  int sleeps_ = 0;
};

TEST(Pacer, LateWakeUpsDoNotAddUp) {
  using std::chrono::milliseconds;
  constexpr Clock::Duration kDump{84800};
  constexpr int kDumps = 256;
  struct Case {
    milliseconds late;
    int stallAt;  // 0: no stall
    milliseconds stall;
  };
  for (const Case c : {Case{milliseconds(1), 0, {}}, Case{milliseconds(5), 0, {}},
                       Case{milliseconds(20), 0, {}}, Case{milliseconds(5), 100, milliseconds(700)},
                       Case{milliseconds(20), 30, milliseconds(3000)}}) {
    SCOPED_TRACE(testing::Message() << c.late.count() << " ms late, stall of " << c.stall.count()
                                    << " ms at " << c.stallAt);
    LateClock clock(c.late, c.stallAt, c.stall);
    Pacer pacer(clock, kMidiCableBytesPerSecond);
    std::vector<Clock::Duration> sent;
    for (int i = 0; i < kDumps; ++i) {
      pacer.Book(265);
      sent.push_back(clock.Now());
    }
    // The bank's whole time (the last dump on the cable included) is the cable's, plus
    // the stall, within 1 %; after a stall the schedule may catch up one dump.
    const Clock::Duration total = sent.back() + kDump;
    const Clock::Duration cable = kDumps * kDump + c.stall;
    EXPECT_LE(total, cable + cable / 100);
    EXPECT_GE(total, cable - (c.stallAt > 0 ? kDump : Clock::Duration{0}));
    // No run of dumps leaves faster than the cable carries it, give or take one dump.
    for (int i = 0; i < kDumps; ++i) {
      for (int j = i + 1; j < kDumps; ++j) {
        ASSERT_GE(sent[static_cast<std::size_t>(j)] - sent[static_cast<std::size_t>(i)],
                  (j - i - 1) * kDump)
            << "dumps " << i << " to " << j;
      }
    }
  }
}

TEST(Pacer, RateZeroNeverWaits) {
  FakeClock clock;
  Pacer pacer(clock, 0);
  for (int i = 0; i < 10; ++i) pacer.Book(1000);
  pacer.WaitIdle();
  EXPECT_TRUE(clock.sleeps.empty());
}

// Waiting for the cable to fall idle takes what is left of the last message's time,
// whatever else happened meanwhile, and nothing once it has gone.
TEST(Pacer, WaitIdleTakesWhatIsLeftOfTheLastMessage) {
  struct Case {
    int booked;        // dumps booked before the wait
    long long before;  // microseconds spent elsewhere after the last Book
    long long wait;    // microseconds the wait should take
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 0, 84800}, Case{2, 0, 84800}, Case{1, 50000, 34800},
                       Case{3, 84800, 0}, Case{1, 1000000, 0}}) {
    SCOPED_TRACE(testing::Message() << c.booked << " booked, " << c.before << " us later");
    FakeClock clock;
    Pacer pacer(clock, kMidiCableBytesPerSecond);
    for (int i = 0; i < c.booked; ++i) pacer.Book(265);
    clock.Sleep(Clock::Duration{c.before});
    const Clock::Duration start = clock.TotalSlept();
    pacer.WaitIdle();
    EXPECT_EQ((clock.TotalSlept() - start).count(), c.wait);
    pacer.WaitIdle();
    EXPECT_EQ((clock.TotalSlept() - start).count(), c.wait) << "a second wait adds nothing";
  }
}

}  // namespace
}  // namespace pk::test
