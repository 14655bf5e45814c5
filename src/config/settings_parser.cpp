#include "config/settings_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "base/hex.h"
#include "base/random_source.h"
#include "base/text.h"
#include "config/program_directory.h"

namespace pk {
namespace {

// The keys of the settings file, as the configure screen writes them. A key counts only
// at the start of a line, so a value such as "/home/me/Videos" cannot set the colours.
constexpr std::array<std::pair<std::string_view, SettingKey>, 11> kKeys{{
    {"Video", SettingKey::kVideo},
    {"Address", SettingKey::kAddress},
    {"Mixer", SettingKey::kMixer},
    {"PlayMidi", SettingKey::kPlayMidi},
    {"AltMid", SettingKey::kAltMid},
    {"MID Directory", SettingKey::kMidDirectory},
    {"PBK Directory", SettingKey::kBankDirectory},
    {"MIDI Out", SettingKey::kMidiOut},
    {"MIDI In", SettingKey::kMidiIn},
    {"Random Seed", SettingKey::kRandomSeed},
    {"Dump Gap", SettingKey::kDumpGap},
}};

// The text after the first "=", blanks removed; empty when there is no "=".
std::string_view ValueOf(std::string_view line) {
  const auto equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view{}
                                          : TrimBlanks(line.substr(equals + 1));
}

// The port is read from the last three characters of the value (the base is at most
// three hex digits); the leading hex digits count, none gives 0.
int PortFromValue(std::string_view value) {
  const std::string_view lastThree = value.size() > 3 ? value.substr(value.size() - 3) : value;
  if (lastThree.find('=') != std::string_view::npos) return 0;
  return HexLeadingDigitsValue(lastThree);
}

// Milliseconds, at most kLongestDumpGapMs; anything but digits gives no pause.
int GapFromValue(std::string_view value) {
  if (value.empty() || value.size() > 5 ||
      value.find_first_not_of("0123456789") != std::string_view::npos) {
    return 0;
  }
  return std::min(std::stoi(std::string(value)), kLongestDumpGapMs);
}

// The line's text from its first non-blank character on.
std::string_view LineContent(std::string_view line) {
  return line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
}

void ApplyLine(std::string_view line, Settings& settings) {
  const std::string_view content = LineContent(line);
  for (const auto& [key, which] : kKeys) {
    if (!BeginsIgnoringCase(content, key)) continue;
    const std::string_view rest = content.substr(key.size());
    const std::string_view value = ValueOf(rest);
    switch (which) {
      case SettingKey::kVideo:
        // "Normal" in any case; anything without an N ("Bright") gives bright colours.
        settings.colourOffset = rest.find_first_of("Nn") == std::string_view::npos ? 8 : 0;
        break;
      case SettingKey::kAddress:
        settings.dataPort = PortFromValue(value);
        settings.commandPort = settings.dataPort + 1;
        settings.statusPort = settings.dataPort + 1;
        break;
      case SettingKey::kMixer:
        settings.mixerCommand = value;
        break;
      case SettingKey::kPlayMidi:
        settings.playerCommand = value;
        break;
      case SettingKey::kAltMid:
        settings.altMidArgument = value;
        break;
      case SettingKey::kMidDirectory:
        settings.midDirectory = AsDirectory(value);
        break;
      case SettingKey::kBankDirectory:
        settings.bankDirectory = AsDirectory(value);
        break;
      case SettingKey::kMidiOut:
        settings.midiOut = value;
        break;
      case SettingKey::kMidiIn:
        settings.midiIn = value;
        break;
      case SettingKey::kRandomSeed:
        settings.randomSeed = SeedFromText(value);
        break;
      case SettingKey::kDumpGap:
        settings.dumpGapMs = GapFromValue(value);
        break;
    }
    return;
  }
}

}  // namespace

std::optional<SettingKey> SettingKeyOfLine(std::string_view line) {
  const std::string_view content = LineContent(line);
  for (const auto& [key, which] : kKeys) {
    if (BeginsIgnoringCase(content, key)) return which;
  }
  return std::nullopt;
}

Settings ParseSettingsText(std::string_view fileText, Settings base) {
  Settings settings = std::move(base);
  if (fileText.empty()) {
    settings.colourOffset = 8;
    return settings;
  }
  settings.colourOffset = 0;
  if (fileText.starts_with(kByteOrderMark)) fileText.remove_prefix(kByteOrderMark.size());
  while (!fileText.empty()) {
    const auto end = fileText.find('\n');
    std::string_view line = fileText.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ApplyLine(line, settings);
    fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
  }
  return settings;
}

}  // namespace pk
