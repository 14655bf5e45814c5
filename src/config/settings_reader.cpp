#include "config/settings_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <pwd.h>
#include <unistd.h>

#include "base/hex.h"
#include "base/text.h"

namespace pk {
namespace {

enum class SettingKey {
  kVideo,
  kAddress,
  kMixer,
  kPlayMidi,
  kAltMid,
  kMidDirectory,
  kBankDirectory,
  kMidiOut
};

// The keys of the settings file, as the configure screen writes them. A key counts only
// at the start of a line, so a value such as "/home/me/Videos" cannot set the colours.
constexpr std::array<std::pair<std::string_view, SettingKey>, 8> kKeys{{
    {"Video", SettingKey::kVideo},
    {"Address", SettingKey::kAddress},
    {"Mixer", SettingKey::kMixer},
    {"PlayMidi", SettingKey::kPlayMidi},
    {"AltMid", SettingKey::kAltMid},
    {"MID Directory", SettingKey::kMidDirectory},
    {"PBK Directory", SettingKey::kBankDirectory},
    {"MIDI Out", SettingKey::kMidiOut},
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

std::string AsDirectory(std::string_view value) {
  std::string directory(value);
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory;
}

void ApplyLine(std::string_view line, Settings& settings) {
  const std::string_view content =
      line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
  for (const auto& [key, which] : kKeys) {
    if (!content.starts_with(key)) continue;
    const std::string_view value = ValueOf(content.substr(key.size()));
    switch (which) {
      case SettingKey::kVideo:
        settings.colourOffset = line.find('N') == std::string_view::npos ? 8 : 0;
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
    }
    return;
  }
}

std::string HomeDirectory(const std::string& home) {
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return ".";
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : std::string(value);
}

}  // namespace

Settings ParseSettingsText(std::string_view fileText, Settings base) {
  Settings settings = std::move(base);
  if (fileText.empty()) {
    settings.colourOffset = 8;
    return settings;
  }
  settings.colourOffset = 0;
  while (!fileText.empty()) {
    const auto end = fileText.find('\n');
    std::string_view line = fileText.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ApplyLine(line, settings);
    fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
  }
  return settings;
}

std::string ChooseProgramDirectory(const ProgramDirectoryInputs& inputs) {
  if (!inputs.dirOption.empty()) return AsDirectory(inputs.dirOption);
  if (!inputs.executablePath.empty()) {
    const std::filesystem::path executable(inputs.executablePath);
    const std::string own = AsDirectory(executable.parent_path().string());
    std::error_code error;
    if (!own.empty() && std::filesystem::exists(own + std::string(kSettingsFileName), error)) {
      return own;
    }
  }
  // Relative values of XDG_CONFIG_HOME are to be ignored.
  const std::string configHome = inputs.xdgConfigHome.starts_with('/')
                                     ? inputs.xdgConfigHome
                                     : AsDirectory(HomeDirectory(inputs.home)) + ".config";
  return AsDirectory(configHome) + "patchkeeper/";
}

Settings ReadSettings(std::string_view dirOption, std::string_view executablePath) {
  Settings base;
  base.programDirectory =
      ChooseProgramDirectory({std::string(dirOption), std::string(executablePath),
                              EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME")});
  const std::string fileName = base.programDirectory + std::string(kSettingsFileName);
  std::string text;
  if (std::ifstream file(fileName, std::ios::binary); file) {
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (text.empty()) {
      std::error_code ignored;
      if (std::filesystem::is_regular_file(fileName, ignored)) {
        std::filesystem::remove(fileName, ignored);
      }
    }
  }
  return ParseSettingsText(text, std::move(base));
}

}  // namespace pk
