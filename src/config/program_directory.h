#pragma once

#include <string>
#include <string_view>

namespace pk {

// The settings file's name inside the program directory.
inline constexpr std::string_view kSettingsFileName = "PKEEPER.CFG";

// The name as a directory: a "/" added unless it ends in one; empty stays empty.
std::string AsDirectory(std::string_view value);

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

}  // namespace pk
