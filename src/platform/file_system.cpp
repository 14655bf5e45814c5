#include "platform/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"
#include "platform/temporary_files.h"
#include "platform/write_all.h"

namespace pk {
namespace {

constexpr int kNoMoreFiles = ENOENT;

unsigned char Fold(char c) {
  return static_cast<unsigned char>(LowerAscii(c));
}

// Name order ignoring case; names that differ only in case keep a fixed order.
bool NameBefore(const std::string& a, const std::string& b) {
  const auto byteLess = [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  };
  const auto foldedLess = [](char x, char y) { return Fold(x) < Fold(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), foldedLess)) {
    return true;
  }
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), foldedLess)) {
    return false;
  }
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byteLess);
}

// A file descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  bool Ok() const { return fd_ >= 0; }
  // Closes now and reports whether the close went well (a late write error shows here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Name masks separated by ";", as in "*.PBK;*.SYX".
bool MatchesAnyMask(std::string_view name, std::string_view masks) {
  for (std::size_t start = 0; start <= masks.size();) {
    const std::size_t end = std::min(masks.find(';', start), masks.size());
    if (MatchesMask(name, masks.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool FileExists(const std::string& name) {
  // Non-blocking, so that testing a named pipe does not wait for a writer.
  Fd fd(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  return fd.Ok() && fstat(fd.Get(), &info) == 0 && !S_ISDIR(info.st_mode);
}

int CopyFileKeepTime(const std::string& source, const std::string& destination) {
  Fd in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.Ok()) return errno;
  struct stat from {};
  if (fstat(in.Get(), &from) != 0) return errno;
  // Opening the destination for writing would empty the source if both are one file.
  if (struct stat to{};
      stat(destination.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino) {
    return 0;
  }
  Fd out(open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, from.st_mode & 0777));
  if (!out.Ok()) return -1;
  char block[4096];
  for (;;) {
    const ssize_t got = read(in.Get(), block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;
    if (!WriteAll(out.Get(), std::string_view(block, static_cast<std::size_t>(got)))) return -1;
  }
  const timespec times[2] = {from.st_atim, from.st_mtim};
  if (futimens(out.Get(), times) != 0) return -1;
  return out.Close() ? 0 : -1;
}

std::string ProgramPath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (mask.empty()) return false;
  // Greedy matching that backs up to the last "*" on a mismatch: linear in practice,
  // never exponential.
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    // The star first: a "*" in the mask is a wildcard even where the name holds one.
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || Fold(mask[m]) == Fold(name[n]))) {
      ++n, ++m;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

namespace {

// What a file is when it is no regular file, for a message ("it is a directory").
std::string KindText(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Outputs that are a stream rather than a stored file: written into, never replaced.
bool IsStream(mode_t mode) {
  return S_ISCHR(mode) || S_ISFIFO(mode) || S_ISSOCK(mode);
}

// Root may write anything, so a file with no write bit at all counts as read-only too.
bool IsReadOnly(const std::string& path, const struct stat& info) {
  return (info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024;
  if (bytes % (kKiB * kKiB) == 0) return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
  if (bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// Reads what `fd` gives up to its end into `bytes`; false (with `error`) on a read error or
// when more than `limit` bytes come.
bool ReadUpTo(int fd, const std::string& name, std::size_t limit, std::string& bytes,
              std::string& error) {
  bytes.clear();
  char block[4096];
  for (;;) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = Reason("Cannot read", name);
      return false;
    }
    if (got == 0) return true;
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      bytes.clear();
      error = "Cannot read " + name + ": it is larger than " + SizeText(limit);
      return false;
    }
    bytes.append(block, static_cast<std::size_t>(got));
  }
}

// Why the file at `named` may not be written: "" when it may (or is not there yet).
// `stream` is set for a device, FIFO or terminal, which is written into.
std::string WhyNotReplaced(const std::string& named, bool& stream) {
  struct stat target {};
  stream = false;
  if (stat(named.c_str(), &target) != 0) return "";
  if (IsStream(target.st_mode)) {
    stream = true;
    return "";
  }
  if (!S_ISREG(target.st_mode))
    return "Cannot write " + named + ": it is " + KindText(target.st_mode);
  if (IsReadOnly(named, target)) return "Cannot write " + named + ": the file is read-only";
  return "";
}

// Writes what `fill` puts into the device, FIFO or terminal at `path`, as it is: no
// temporary file, no rename.
bool WriteInto(const std::string& path, const std::function<std::string(int)>& fill,
               std::string& error) {
  Fd out(open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (!out.Ok()) {
    error = Reason("Cannot write", path);
    return false;
  }
  if (std::string why = fill(out.Get()); !why.empty()) {
    error = why;
    return false;
  }
  if (!out.Close()) {
    error = Reason("Cannot write", path);
    return false;
  }
  return true;
}

// A link to a file stays a link: the file it leads to is the one replaced.
std::string ReplacedPath(const std::string& named) {
  if (struct stat link{}; lstat(named.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* real = realpath(named.c_str(), nullptr)) {
      std::string path = real;
      free(real);
      return path;
    }
  }
  return named;
}

// Creates a new file named `prefix` + ".tmp<pid>-<n>", noted for removal should a signal
// end the program; gives its descriptor and name, or -1 with errno set.
int OpenTemporaryFile(const std::string& prefix, std::string& temporary) {
  static unsigned counter = 0;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = prefix + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    // Noted before it exists, so that no signal finds it unnoted.
    NotePendingTemporaryFile(temporary);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) ForgetPendingTemporaryFile();
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

// Writes what `fill` puts into a new file in the directory of `path`, flushes it and
// renames it over `path`. `fill` gives "" when it wrote all, else what went wrong. The
// new file gets the mode of the file it replaces, else `newMode` when given. On failure
// the temporary file is gone and `error` says why. A device, FIFO or terminal is written
// into instead; anything else that is not a regular file, and a read-only file, is
// refused.
bool ReplaceAtomically(const std::string& named, std::optional<mode_t> newMode,
                       const std::function<std::string(int)>& fill, std::string& error) {
  bool stream = false;
  if (std::string why = WhyNotReplaced(named, stream); !why.empty()) {
    error = why;
    return false;
  }
  if (stream) return WriteInto(named, fill, error);
  const std::string path = ReplacedPath(named);
  const auto slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) {
    errno = EISDIR;
    error = Reason("Cannot write", path);
    return false;
  }
  struct stat old {};
  if (stat(path.c_str(), &old) == 0) newMode = old.st_mode & 07777;
  RemoveStaleTemporaryFiles(slash == std::string::npos ? "" : directory);

  std::string temporary;
  const int fd =
      OpenTemporaryFile((slash == std::string::npos ? "" : directory) + "." + base, temporary);
  if (fd < 0) {
    error = Reason("Cannot create a temporary file in", directory);
    return false;
  }
  Fd out(fd);
  const auto fail = [&](const std::string& why) {
    error = why;
    const int saved = errno;
    unlink(temporary.c_str());
    ForgetPendingTemporaryFile();
    errno = saved;
    return false;
  };
  if (newMode && fchmod(out.Get(), *newMode) != 0)
    return fail(Reason("Cannot set the mode of", path));
  if (std::string why = fill(out.Get()); !why.empty()) return fail(why);
  if (fsync(out.Get()) != 0) return fail(Reason("Cannot flush", path));
  if (!out.Close()) return fail(Reason("Cannot write", path));
  if (rename(temporary.c_str(), path.c_str()) != 0) return fail(Reason("Cannot replace", path));
  ForgetPendingTemporaryFile();
  // Make the rename itself durable. The new file is already in place under its name, so
  // a directory that cannot be flushed (some file systems refuse) is not a failure.
  if (Fd dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.Ok()) {
    fsync(dir.Get());
  }
  return true;
}

}  // namespace

bool CanReplaceFile(const std::string& path, std::string& error) {
  bool stream = false;
  error = WhyNotReplaced(path, stream);
  return error.empty();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  // A new file keeps the usual permissions under the umask.
  return ReplaceAtomically(
      path, std::nullopt,
      [&](int fd) { return WriteAll(fd, bytes) ? std::string() : Reason("Cannot write", path); },
      error);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   std::size_t limit) {
  bytes.clear();
  // Without blocking: opening a FIFO would wait for a writer.
  Fd in(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  if (!in.Ok() || fstat(in.Get(), &info) != 0) {
    error = Reason("Cannot read", path);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "Cannot read " + path + ": it is " + KindText(info.st_mode) + ", not a regular file";
    return false;
  }
  if (static_cast<std::uint64_t>(info.st_size) > limit) {
    error = "Cannot read " + path + ": it is larger than " + SizeText(limit);
    return false;
  }
  return ReadUpTo(in.Get(), path, limit, bytes, error);
}

bool ReadStandardInput(std::string& bytes, std::string& error, std::size_t limit) {
  return ReadUpTo(STDIN_FILENO, "standard input", limit, bytes, error);
}

bool CopyFileAtomically(const std::string& source, const std::string& destination,
                        std::string& error) {
  Fd in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat from {};
  if (!in.Ok() || fstat(in.Get(), &from) != 0) {
    error = Reason("Cannot read", source);
    return false;
  }
  const auto copy = [&](int fd) {
    char block[4096];
    for (;;) {
      const ssize_t got = read(in.Get(), block, sizeof block);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return Reason("Cannot read", source);
      if (got == 0) break;
      if (!WriteAll(fd, std::string_view(block, static_cast<std::size_t>(got)))) {
        return Reason("Cannot write", destination);
      }
    }
    // A device or FIFO written into has no time of its own to set.
    struct stat written {};
    if (fstat(fd, &written) != 0 || !S_ISREG(written.st_mode)) return std::string();
    const timespec times[2] = {from.st_atim, from.st_mtim};
    if (futimens(fd, times) != 0) return Reason("Cannot set the time of", destination);
    return std::string();
  };
  return ReplaceAtomically(destination, from.st_mode & 0777, copy, error);
}

bool RemoveFile(const std::string& path, std::string& error) {
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = Reason("Cannot delete", path);
  return false;
}

bool MoveFileAside(const std::string& from, const std::string& to, std::string& error) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // File systems without the no-replace rename: look first, then rename.
  if (errno == EINVAL || errno == ENOSYS) {
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0) {
      errno = EEXIST;
    } else if (rename(from.c_str(), to.c_str()) == 0) {
      return true;
    }
  }
  const int saved = errno;
  error = Reason("Cannot rename " + from + " to", to);
  errno = saved;
  return false;
}

const FoundFile& FileSearch::Found() const {
  static const FoundFile kNone;
  return current_ < entries_.size() ? entries_[current_] : kNone;
}

int FileSearch::FindFirst(const std::string& mask) {
  entries_.clear();
  current_ = 0;
  const auto slash = mask.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : mask.substr(0, slash + 1);
  const std::string nameMask = slash == std::string::npos ? mask : mask.substr(slash + 1);
  if (nameMask.empty()) return kNoMoreFiles;

  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return errno != 0 ? errno : kNoMoreFiles;
  while (const dirent* item = readdir(dir)) {
    const std::string name = item->d_name;
    if (name.starts_with('.') || !MatchesAnyMask(name, nameMask)) continue;
    struct stat info {};
    // stat, not lstat: a link to a file is listed, a dangling link is not.
    if (fstatat(dirfd(dir), name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
    tm local{};
    localtime_r(&info.st_mtime, &local);
    entries_.push_back({name,
                        static_cast<std::uint64_t>(info.st_size),
                        {local.tm_hour, local.tm_min, local.tm_sec},
                        {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900}});
  }
  closedir(dir);

  std::sort(entries_.begin(), entries_.end(),
            [](const FoundFile& a, const FoundFile& b) { return NameBefore(a.name, b.name); });
  return entries_.empty() ? kNoMoreFiles : 0;
}

int FileSearch::FindNext() {
  if (current_ >= entries_.size()) return kNoMoreFiles;
  return ++current_ < entries_.size() ? 0 : kNoMoreFiles;
}

}  // namespace pk
