#pragma once

#include <optional>
#include <string_view>

#include "config/settings.h"

namespace pk {

// The UTF-8 byte-order mark an editor may put before the first line: the reader skips
// it, the writer keeps it.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The keys of the settings file's lines.
enum class SettingKey {
  kVideo,
  kAddress,
  kMixer,
  kPlayMidi,
  kAltMid,
  kMidDirectory,
  kBankDirectory,
  kMidiOut,
  kMidiIn,
  kRandomSeed,
  kDumpGap
};

// The longest pause after a dump that the settings take, in milliseconds.
inline constexpr int kLongestDumpGapMs = 9999;

// Which setting a line of the settings file sets, as ParseSettingsText reads it; nothing
// for a line it ignores.
std::optional<SettingKey> SettingKeyOfLine(std::string_view line);

// Applies the text of a settings file to `base` and returns the result. Pure: no I/O.
// Empty text stands for a missing or empty file: bright colours, nothing else changed.
// Otherwise the colours start normal and every line is looked at on its own; a later
// line overrides an earlier one. Lines end in CR LF or LF; a UTF-8 byte-order mark at the
// start is skipped. Keys are read in any case, and a Video value with an N in either case
// ("Normal", "normal") gives normal colours. A "Random Seed" that is not a number of
// decimal digits sets no seed.
Settings ParseSettingsText(std::string_view fileText, Settings base = {});

}  // namespace pk
