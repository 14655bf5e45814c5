// Feeds arbitrary bytes to the settings parser, and through a real file to the settings
// reader, and checks what must hold for any text: the colours are normal or bright,
// the ports come from at most three hex digits, values carry no blanks at their ends,
// directories end in "/", a byte-order mark and the case of the text do not matter, and
// the reader gives what the parser gives for the file's bytes.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "config/settings_reader.h"
#include "fuzz_support.h"

namespace {

using pk::fuzz::Require;
using pk::fuzz::ScratchDirectory;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

bool IsTrimmed(const std::string& value) {
  constexpr std::string_view kBlanks = " \t\r";
  return value.empty() || (kBlanks.find(value.front()) == std::string_view::npos &&
                           kBlanks.find(value.back()) == std::string_view::npos &&
                           value.find('\n') == std::string::npos);
}

bool IsDirectory(const std::string& value) {
  return value.empty() || (value.back() == '/' && IsTrimmed(value));
}

void CheckShape(const pk::Settings& s) {
  Require(s.colourOffset == 0 || s.colourOffset == 8);
  Require(s.dataPort >= 0 && s.dataPort <= 0xFFF);
  // No Address line leaves all three at 0; one sets the other two to the data port + 1.
  Require((s.dataPort == 0 && s.commandPort == 0 && s.statusPort == 0) ||
          (s.commandPort == s.dataPort + 1 && s.statusPort == s.dataPort + 1));
  Require(IsTrimmed(s.mixerCommand) && IsTrimmed(s.playerCommand) && IsTrimmed(s.altMidArgument) &&
          IsTrimmed(s.midiOut));
  Require(IsDirectory(s.midDirectory) && IsDirectory(s.bankDirectory));
}

// Upper case changes the values' case and nothing else.
pk::Settings UpperValues(pk::Settings s) {
  for (std::string* value : {&s.mixerCommand, &s.playerCommand, &s.altMidArgument, &s.midDirectory,
                             &s.bankDirectory, &s.midiOut}) {
    *value = Upper(*value);
  }
  return s;
}

void FuzzReader(std::string_view text) {
  const std::string& directory = ScratchDirectory();
  const std::string file = directory + std::string(pk::kSettingsFileName);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  const pk::SettingsReadResult read = pk::ReadSettings(directory, "");
  Require(read.problem.empty());
  pk::Settings base;
  base.programDirectory = directory;
  Require(read.settings == pk::ParseSettingsText(text, base));
  // An empty file is deleted, any other is left alone.
  std::error_code error;
  Require(std::filesystem::exists(file, error) == !text.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const pk::Settings settings = pk::ParseSettingsText(text);
  CheckShape(settings);
  if (text.empty()) Require(settings == pk::Settings{});

  if (!text.empty() && !text.starts_with(kByteOrderMark)) {
    Require(pk::ParseSettingsText(std::string(kByteOrderMark) + std::string(text)) == settings);
  }
  Require(pk::ParseSettingsText(Upper(text)) == UpperValues(settings));

  FuzzReader(text);
  return 0;
}
