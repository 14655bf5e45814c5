#include "config/settings_writer.h"

#include <array>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>

#include "config/settings_reader.h"
#include "platform/file_system.h"

namespace pk {
namespace {

struct OwnedLine {
  SettingKey key;
  std::string_view prefix;
  std::string ConfigValues::*value;
};

// The form's lines in the order a new file gets them. Video and Address are always
// written, the others only when set.
constexpr std::array<OwnedLine, 10> kOwnedLines{{
    {SettingKey::kVideo, "Video = ", &ConfigValues::video},
    {SettingKey::kAddress, "Address = ", &ConfigValues::address},
    {SettingKey::kMidiOut, "MIDI Out = ", &ConfigValues::midiOut},
    {SettingKey::kMidiIn, "MIDI In = ", &ConfigValues::midiIn},
    {SettingKey::kMixer, "Mixer = ", &ConfigValues::mixer},
    {SettingKey::kPlayMidi, "PlayMidi = ", &ConfigValues::player},
    {SettingKey::kAltMid, "AltMid = ", &ConfigValues::altMid},
    {SettingKey::kMidDirectory, "MID Directory = ", &ConfigValues::midDirectory},
    {SettingKey::kBankDirectory, "PBK Directory = ", &ConfigValues::bankDirectory},
    {SettingKey::kDumpGap, "Dump Gap = ", &ConfigValues::dumpGap},
}};

bool FormOwns(SettingKey key) {
  for (const OwnedLine& owned : kOwnedLines) {
    if (owned.key == key) return true;
  }
  return false;
}

// The line for one owned key, without its ending; nothing when it is not written.
std::optional<std::string> LineFor(const OwnedLine& owned, const ConfigValues& values) {
  if (owned.key == SettingKey::kVideo) {
    return std::string(owned.prefix) + (values.video == "B" ? "Bright" : "Normal");
  }
  const std::string& value = values.*owned.value;
  if (value.empty() && owned.key != SettingKey::kAddress) return std::nullopt;
  return std::string(owned.prefix) + (value.empty() ? "0" : value);
}

std::string UpperHex(int value) {
  std::ostringstream text;
  text << std::uppercase << std::hex << value;
  return text.str();
}

std::string WithoutTrailingSlash(std::string directory) {
  if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  return directory;
}

// New lines end as the file's first line does; a file without one gets CR LF.
std::string NewlineOf(std::string_view text) {
  const auto end = text.find('\n');
  if (end == std::string_view::npos) return "\r\n";
  return end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

// A line the form does not own, as it stood.
void KeepLine(std::string_view whole, std::string_view newline, std::string& text) {
  // The mark is skipped only at the start of a file: a kept line that begins with one
  // and now comes first gets another in front, so that it still reads as it did.
  if (text.empty() && whole.starts_with(kByteOrderMark)) text += kByteOrderMark;
  text += whole;
  // A last line cut after its CR needs only the LF: the reader takes that CR for the
  // line's end, and another one would stay in the line.
  if (!whole.ends_with('\n')) text += whole.ends_with('\r') ? std::string_view("\n") : newline;
}

// An owned line is written once, where its key first stands; its later lines are dropped.
void ReplaceOwnedLine(SettingKey key, const ConfigValues& values, std::string_view newline,
                      std::array<bool, kOwnedLines.size()>& written, std::string& text) {
  for (std::size_t i = 0; i < kOwnedLines.size(); ++i) {
    if (kOwnedLines[i].key != key || written[i]) continue;
    written[i] = true;
    if (const auto replacement = LineFor(kOwnedLines[i], values)) {
      text += *replacement;
      text += newline;
    }
  }
}

}  // namespace

ConfigValues ConfigValuesOf(const Settings& settings) {
  ConfigValues values;
  values.video = settings.colourOffset == 8 ? "B" : "N";
  values.address = settings.dataPort == 0 ? "0" : UpperHex(settings.dataPort);
  values.mixer = settings.mixerCommand;
  values.player = settings.playerCommand;
  values.altMid = settings.altMidArgument;
  values.midDirectory = WithoutTrailingSlash(settings.midDirectory);
  values.bankDirectory = WithoutTrailingSlash(settings.bankDirectory);
  values.dumpGap = settings.dumpGapMs == 0 ? "" : std::to_string(settings.dumpGapMs);
  values.midiOut = settings.midiOut;
  values.midiIn = settings.midiIn;
  return values;
}

std::string SettingsFileText(std::string_view oldText, const ConfigValues& values) {
  std::string text;
  if (oldText.starts_with(kByteOrderMark)) {
    text += kByteOrderMark;
    oldText.remove_prefix(kByteOrderMark.size());
  }
  const std::string newline = NewlineOf(oldText);
  std::array<bool, kOwnedLines.size()> written{};
  while (!oldText.empty()) {
    const auto end = oldText.find('\n');
    const std::string_view whole = oldText.substr(0, end == std::string_view::npos ? end : end + 1);
    oldText.remove_prefix(whole.size());
    std::string_view line = whole;
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto key = SettingKeyOfLine(line);
    // A key the form does not show (the random seed) is the user's own line.
    if (key && FormOwns(*key)) {
      ReplaceOwnedLine(*key, values, newline, written, text);
    } else {
      KeepLine(whole, newline, text);
    }
  }
  for (std::size_t i = 0; i < kOwnedLines.size(); ++i) {
    if (written[i]) continue;
    if (const auto line = LineFor(kOwnedLines[i], values)) text += *line + newline;
  }
  return text;
}

bool WriteSettingsFile(const std::string& directory, const ConfigValues& values,
                       std::string& newText, std::string& error) {
  namespace fs = std::filesystem;
  const std::string fileName = directory + std::string(kSettingsFileName);
  const auto fail = [&](const std::string& why) {
    error = "Cannot save " + fileName + ": " + why + ". Nothing was changed.";
    return false;
  };
  std::error_code ec;
  fs::create_directories(fs::path(directory), ec);
  if (ec) return fail(ec.message());
  // The lines the form does not own must survive, so a file that is there but cannot be
  // read is not replaced.
  std::string oldText;
  if (fs::exists(fs::path(fileName), ec)) {
    std::string why;
    if (!ReadWholeFile(fileName, oldText, why, kMaxSettingsFileSize)) return fail(why);
  }
  newText = SettingsFileText(oldText, values);
  std::string why;
  if (!WriteFileAtomically(fileName, newText, why)) return fail(why);
  return true;
}

}  // namespace pk
