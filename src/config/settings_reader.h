#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "config/program_directory.h"
#include "config/settings.h"
#include "config/settings_parser.h"

namespace pk {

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
