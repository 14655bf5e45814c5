#include "config/settings_reader.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"

namespace pk {
namespace {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : std::string(value);
}

// The reason for a failed system call, starting in lower case ("permission denied").
std::string ErrorText(int error) {
  std::string text = std::generic_category().message(error);
  if (text.size() >= 2 && std::islower(static_cast<unsigned char>(text[1]))) {
    text[0] = LowerAscii(text[0]);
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
