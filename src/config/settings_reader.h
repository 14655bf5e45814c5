#pragma once

#include <string>
#include <string_view>

#include "config/settings.h"

namespace pk {

// The settings file's name inside the program directory.
inline constexpr std::string_view kSettingsFileName = "PKEEPER.CFG";

// Applies the text of a settings file to `base` and returns the result. Pure: no I/O.
// Empty text stands for a missing or empty file: bright colours, nothing else changed.
// Otherwise the colours start normal and every line is looked at on its own; a later
// line overrides an earlier one. Lines end in CR LF or LF.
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

// Finds the program directory (from the -d/--dir argument, the executable's own directory
// when a settings file lies there, else $XDG_CONFIG_HOME/patchkeeper/ or
// ~/.config/patchkeeper/) and reads its settings file. An empty settings file is deleted;
// a missing one is not created.
Settings ReadSettings(std::string_view dirOption, std::string_view executablePath);

}  // namespace pk
