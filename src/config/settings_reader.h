#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace pk {

// The UTF-8 byte-order mark an editor may put before the first line: the reader skips
// it, the writer keeps it.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The settings file's name inside the program directory.
inline constexpr std::string_view kSettingsFileName = "PKEEPER.CFG";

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

// Where the settings live: the one file-system look is whether a settings file lies
// beside the executable.
//   dirOption       the -d/--dir argument, empty when not given
//   executablePath  the running program's file (empty when unknown)
//   xdgConfigHome   $XDG_CONFIG_HOME (empty or relative: not used)
//   home            $HOME
// The result always ends in "/".
struct ProgramDirectoryInputs {
  std::string dirOption;
  std::string executablePath;
  std::string xdgConfigHome;
  std::string home;
};
std::string ChooseProgramDirectory(const ProgramDirectoryInputs& inputs);

// The settings read, and why the settings file could not be read: empty when it was read
// or is missing, else one sentence for the user that names the file and the reason.
struct SettingsReadResult {
  Settings settings;
  std::string problem;
};

// The largest settings file read; a larger one is not read.
inline constexpr std::size_t kMaxSettingsFileSize = 1 << 20;

// Finds the program directory (from the -d/--dir argument, the executable's own directory
// when a settings file lies there, else $XDG_CONFIG_HOME/patchkeeper/ or
// ~/.config/patchkeeper/) and reads its settings file. A missing file gives the defaults
// silently and is not created. Anything that is not a regular file (a directory, a FIFO,
// a device) is neither opened for reading nor waited for; it, an unreadable file and a
// file over kMaxSettingsFileSize give the defaults and a problem text. An empty regular
// file is deleted (a symbolic link to one is left alone). Never throws.
SettingsReadResult ReadSettings(std::string_view dirOption, std::string_view executablePath);

}  // namespace pk
