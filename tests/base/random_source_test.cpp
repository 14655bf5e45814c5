/*
 * Checks RandomSource and ChooseSeed: Between keeps to its bounds and reaches every value in them,
 * one seed alone fixes what Next gives, and ChooseSeed prefers a readable environment value, then
 * the settings, then the fresh seed it is handed.
 */
#include "base/random_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pk {
namespace {

TEST(RandomSource, StaysWithinItsBoundsAndReachesEachValue) {
  const struct {
    int low;
    int high;
  } cases[] = {{0, 1}, {-128, 127}, {1, 255}, {-7, 7}, {5, 5}, {3, 2}};
  for (const auto& c : cases) {
    RandomSource random(99);
    // Reversed bounds such as 3..2 get one slot, since every draw must then equal the low bound 3.
    std::vector<int> seen(static_cast<std::size_t>(std::max(c.high - c.low + 1, 1)));
    for (int i = 0; i < 20000; ++i) {
      const int value = random.Between(c.low, c.high);
      ASSERT_GE(value, c.low) << c.low << ".." << c.high;
      ASSERT_LE(value, std::max(c.low, c.high)) << c.low << ".." << c.high;
      ++seen[static_cast<std::size_t>(value - c.low)];
    }
    for (const int count : seen) EXPECT_GT(count, 0) << c.low << ".." << c.high;
  }
}

TEST(RandomSource, TheSeedAloneDecides) {
  RandomSource a(1234), b(1234), c(1235);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint64_t next = a.Next();
    EXPECT_EQ(next, b.Next());
    // Seed 1235 need differ only once in 100 draws, while seed 1234 must match at every draw.
    differs = differs || next != c.Next();
  }
  EXPECT_TRUE(differs);
  // Fixed across machines and libraries: a user's seed gives the same sounds everywhere.
  EXPECT_EQ(RandomSource(0).Next(), 0xE220A8397B1DCDAFULL);
}

TEST(ChooseSeed, EnvironmentThenSettingsThenFresh) {
  const struct {
    const char* environment;
    std::optional<std::uint64_t> settings;
    std::uint64_t chosen;
  } cases[] = {
      {"17", 5, 17},
      {" 17 ", std::nullopt, 17},
      {nullptr, 5, 5},
      {"", 5, 5},
      {"seventeen", 5, 5},
      {"-3", std::nullopt, 1000},
      {nullptr, std::nullopt, 1000},
  };
  for (const auto& c : cases) {
    // Blanks around the number are read, but "-3" and words are not: "seventeen" falls to the
    // settings' 5 and "-3" to the fresh 1000.
    EXPECT_EQ(ChooseSeed(c.environment, c.settings, 1000), c.chosen)
        << (c.environment ? c.environment : "(unset)");
  }
}

}  // namespace
}  // namespace pk
