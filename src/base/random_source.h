#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/text.h"

namespace pk {

// A small random source whose every result follows from its seed alone, on every machine
// and library (the standard distributions may differ between libraries), so that a seed
// given by the user repeats the same sounds. splitmix64: fast, and good enough for
// choosing parameter values.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A value from low to high, both included; low when high is below it.
  int Between(int low, int high) {
    if (high <= low) return low;
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    // Draws above the last whole multiple of span are thrown away, so no value is favoured.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
      draw = Next();
    } while (draw >= limit);
    return low + static_cast<int>(draw % span);
  }

  // True with a chance of one in n.
  bool OneIn(int n) { return Between(1, n) == 1; }

 private:
  std::uint64_t state_;
};

// A seed as the user writes it: decimal digits alone, blanks around them allowed; nothing
// for anything else or a number too large for 64 bits.
inline std::optional<std::uint64_t> SeedFromText(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

// The seed of a run: PK_SEED's value when it is a seed, else the settings file's, else
// the fresh one.
inline std::uint64_t ChooseSeed(const char* environmentValue,
                                std::optional<std::uint64_t> settingsSeed, std::uint64_t fresh) {
  if (environmentValue != nullptr) {
    if (const auto seed = SeedFromText(environmentValue)) return *seed;
  }
  return settingsSeed.value_or(fresh);
}

}  // namespace pk
