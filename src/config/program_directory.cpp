/*
 * Picks the directory that holds the settings file. An explicit option wins, then the executable's
 * own directory if a settings file already lies there, else an XDG or home-based config path.
 * AsDirectory makes each result end in "/".
 */
#include "config/program_directory.h"

#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace pk {
namespace {

// Uses $HOME when set, else the current user's password-database home, else ".", so the result is
// never empty.
std::string HomeDirectory(const std::string& home) {
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return ".";
}

}  // namespace

std::string AsDirectory(std::string_view value) {
  std::string directory(value);
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory;
}

std::string ChooseProgramDirectory(const ProgramDirectoryInputs& inputs) {
  if (!inputs.dirOption.empty()) return AsDirectory(inputs.dirOption);
  if (!inputs.executablePath.empty()) {
    const std::filesystem::path executable(inputs.executablePath);
    std::string own = AsDirectory(executable.parent_path().string());
    std::error_code error;
    // The error_code overload keeps a failing check from throwing; it just falls through to the
    // config path.
    if (!own.empty() && std::filesystem::exists(own + std::string(kSettingsFileName), error)) {
      return own;
    }
  }
  // Relative values of XDG_CONFIG_HOME are to be ignored.
  const std::string configHome = inputs.xdgConfigHome.starts_with('/')
                                     ? inputs.xdgConfigHome
                                     : AsDirectory(HomeDirectory(inputs.home)) + ".config";
  // Example: home "/home/u" with no XDG value gives "/home/u/.config/patchkeeper/".
  return AsDirectory(configHome) + "patchkeeper/";
}

}  // namespace pk
