// Feeds the settings writer arbitrary old text and form values (the input's first eight
// lines are the values in the order of ConfigValues' members, the rest is the old text)
// and checks what must hold: reading the new text gives what a file of the form's values
// alone gives, and the exact values where they are ones the form saves; every line of
// the old text that the form does not own is still there, in order, and no other one;
// each key the form owns is written once at most.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "config/settings_reader.h"
#include "config/settings_writer.h"
#include "fuzz_support.h"

namespace {

using pk::fuzz::Require;

// Names the failed check's line, so that a crash input tells which property broke.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

// The lines of a settings text that no key owns, as the reader sees them.
std::vector<std::string_view> ForeignLines(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::string_view line = TakeLine(text);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!pk::SettingKeyOfLine(line)) lines.push_back(line);
  }
  return lines;
}

bool OwnedLinesAreUnique(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<pk::SettingKey> seen;
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    const auto key = pk::SettingKeyOfLine(line);
    if (!key) continue;
    if (std::find(seen.begin(), seen.end(), *key) != seen.end()) return false;
    seen.push_back(*key);
  }
  return true;
}

bool IsPlainText(const std::string& value) {
  for (const char c : value) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return value.empty() || (value.front() != ' ' && value.back() != ' ');
}

bool IsFormAddress(const std::string& value) {
  return value == "0" || (!value.empty() && value.size() <= 3 && value.front() != '0' &&
                          value.find_first_not_of("0123456789ABCDEF") == std::string::npos);
}

// The values as reading them back gives them, when they are ones the form saves.
bool FormValues(const pk::ConfigValues& values) {
  for (const std::string* value : {&values.address, &values.midiOut, &values.mixer, &values.player,
                                   &values.altMid, &values.midDirectory, &values.bankDirectory}) {
    if (!IsPlainText(*value)) return false;
  }
  return (values.video == "B" || values.video == "N") && IsFormAddress(values.address) &&
         !values.midDirectory.ends_with('/') && !values.bankDirectory.ends_with('/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  pk::ConfigValues values;
  for (std::string* value :
       {&values.video, &values.address, &values.midiOut, &values.mixer, &values.player,
        &values.altMid, &values.midDirectory, &values.bankDirectory}) {
    *value = std::string(TakeLine(input));
  }
  const std::string_view oldText = input;

  const std::string newText = pk::SettingsFileText(oldText, values);
  const pk::Settings read = pk::ParseSettingsText(newText);
  Require(read == pk::ParseSettingsText(pk::SettingsFileText("", values)));
  if (FormValues(values)) Require(pk::ConfigValuesOf(read) == values);
  Require(ForeignLines(newText) == ForeignLines(oldText));
  Require(newText.starts_with(kByteOrderMark) || !oldText.starts_with(kByteOrderMark));
  // Each key the form owns stands once at most, so no stale repeat is left behind.
  Require(OwnedLinesAreUnique(newText));
  return 0;
}
