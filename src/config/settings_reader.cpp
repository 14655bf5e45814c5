#include "config/settings_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/hex.h"
#include "base/random_source.h"
#include "base/text.h"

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

char LowerCase(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return LowerCase(a) == LowerCase(b); });
}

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

std::string AsDirectory(std::string_view value) {
  std::string directory(value);
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory;
}

// The line's text from its first non-blank character on.
std::string_view LineContent(std::string_view line) {
  return line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
}

void ApplyLine(std::string_view line, Settings& settings) {
  const std::string_view content = LineContent(line);
  for (const auto& [key, which] : kKeys) {
    if (!StartsWithIgnoringCase(content, key)) continue;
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

// The reason for a failed system call, starting in lower case ("permission denied").
std::string ErrorText(int error) {
  std::string text = std::generic_category().message(error);
  if (text.size() >= 2 && std::islower(static_cast<unsigned char>(text[1]))) {
    text[0] = LowerCase(text[0]);
  }
  return text;
}

std::string FileTypeText(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISFIFO(mode)) return "it is a named pipe (FIFO)";
  if (S_ISSOCK(mode)) return "it is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  return "it is not a regular file";
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Deletes the empty file just read, but only when the name still is that very file and a
// regular one: a symbolic link (to an empty file or anything else) is left alone.
void DeleteEmptyFile(const std::string& fileName, const struct stat& opened) {
  struct stat entry {};
  if (::lstat(fileName.c_str(), &entry) != 0) return;
  if (!S_ISREG(entry.st_mode) || entry.st_size != 0 || entry.st_dev != opened.st_dev ||
      entry.st_ino != opened.st_ino) {
    return;
  }
  ::unlink(fileName.c_str());
}

// Reads the settings file into `text`. Returns why it could not be read ("it is a
// directory"), or "" when it was read or does not exist (`text` is empty then).
std::string ReadSettingsFile(const std::string& fileName, std::string& text) {
  static_assert(kMaxSettingsFileSize == 1 << 20, "the text below says 1 MiB");
  constexpr const char* kTooLarge = "it is larger than 1 MiB";
  text.clear();
  // Only a regular file is opened: opening a FIFO waits for a writer, a device may do
  // anything. A symbolic link to a regular file is read.
  struct stat named {};
  if (::stat(fileName.c_str(), &named) != 0) return errno == ENOENT ? "" : ErrorText(errno);
  if (!S_ISREG(named.st_mode)) return FileTypeText(named.st_mode);
  // Without blocking, and looked at again once open, in case the file was just replaced.
  const FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) return errno == ENOENT ? "" : ErrorText(errno);
  struct stat opened {};
  if (::fstat(file.Get(), &opened) != 0) return ErrorText(errno);
  if (!S_ISREG(opened.st_mode)) return FileTypeText(opened.st_mode);
  if (opened.st_size > static_cast<off_t>(kMaxSettingsFileSize)) return kTooLarge;
  char buffer[4096];
  while (true) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      text.clear();
      return ErrorText(error);
    }
    if (count == 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
    if (text.size() > kMaxSettingsFileSize) {
      text.clear();
      return kTooLarge;
    }
  }
  if (text.empty()) DeleteEmptyFile(fileName, opened);
  return "";
}

}  // namespace

std::optional<SettingKey> SettingKeyOfLine(std::string_view line) {
  const std::string_view content = LineContent(line);
  for (const auto& [key, which] : kKeys) {
    if (StartsWithIgnoringCase(content, key)) return which;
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

std::string ChooseProgramDirectory(const ProgramDirectoryInputs& inputs) {
  if (!inputs.dirOption.empty()) return AsDirectory(inputs.dirOption);
  if (!inputs.executablePath.empty()) {
    const std::filesystem::path executable(inputs.executablePath);
    std::string own = AsDirectory(executable.parent_path().string());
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

SettingsReadResult ReadSettings(std::string_view dirOption, std::string_view executablePath) {
  SettingsReadResult result;
  std::string directory;
  try {
    directory =
        ChooseProgramDirectory({std::string(dirOption), std::string(executablePath),
                                EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME")});
    const std::string fileName = directory + std::string(kSettingsFileName);
    std::string text;
    if (const std::string reason = ReadSettingsFile(fileName, text); !reason.empty()) {
      result.problem = "Cannot read " + fileName + ": " + reason + ". The defaults are in use.";
    }
    Settings base;
    base.programDirectory = directory;
    result.settings = ParseSettingsText(text, std::move(base));
  } catch (const std::exception& error) {
    // Only running out of memory can get here.
    result.settings = Settings{};
    result.settings.programDirectory = std::move(directory);
    result.problem = std::string("Cannot read the settings file: ") + error.what() +
                     ". The defaults are in use.";
  }
  return result;
}

}  // namespace pk
