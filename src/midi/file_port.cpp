/*
 * Opens a path for raw MIDI output and wraps the descriptor in a MidiPort that writes every byte
 * or says why not. OpenFilePort looks at the path first: a character device is opened
 * non-blocking, and an ordinary or new file is truncated. Other kinds, and a missing path under
 * /dev/, are refused. Send loops over partial writes and hands refusals to WaitWritable.
 */
#include "midi/file_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pk {
namespace {

// How long a device may refuse data before it counts as gone (a stalled USB interface).
constexpr int kStallMilliseconds = 3000;

class FilePort final : public MidiPort {
 public:
  FilePort(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  // The port owns fd_ and closes it once; copies are deleted so no second object closes the same
  // descriptor.
  ~FilePort() override { ::close(fd_); }
  FilePort(const FilePort&) = delete;
  FilePort& operator=(const FilePort&) = delete;

  std::string Name() const override { return "file:" + path_; }

  bool Send(std::span<const std::uint8_t> bytes, std::string& error) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      // A zero-byte write, or EAGAIN or EWOULDBLOCK from a non-blocking device, falls through to
      // wait for room; any other error ends the send with the first done bytes already written.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        error = std::strerror(errno);
        return false;
      }
      if (!WaitWritable(error)) return false;
    }
    return true;
  }

 private:
  bool WaitWritable(std::string& error) {
    pollfd p{fd_, POLLOUT, 0};
    for (;;) {
      // Error flags are checked before a positive result counts as writable. A timeout fails at
      // once, so a device that takes nothing for kStallMilliseconds ends the send.
      const int r = ::poll(&p, 1, kStallMilliseconds);
      if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        error = "the device has gone";
        return false;
      }
      if (r > 0) return true;
      if (r == 0) {
        error = "the device takes no more data";
        return false;
      }
      if (errno != EINTR) {
        error = std::strerror(errno);
        return false;
      }
    }
  }

  std::string path_;
  int fd_;
};

}  // namespace

std::unique_ptr<MidiPort> OpenFilePort(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no file named";
    return nullptr;
  }
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
  if (exists && S_ISCHR(info.st_mode)) {
    // Non-blocking, so that a device that stops taking data cannot hang the program.
    flags |= O_NONBLOCK;
  } else if (exists && !S_ISREG(info.st_mode)) {
    error = "not a device or an ordinary file";
    return nullptr;
  } else if (!exists && path.starts_with("/dev/")) {
    // Never create ordinary files among the device nodes: the device is simply missing.
    error = std::strerror(ENOENT);
    return nullptr;
  } else {
    flags |= O_CREAT | O_TRUNC;
  }
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<FilePort>(path, fd);
}

}  // namespace pk
