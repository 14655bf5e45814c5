/*
 * Owns one POSIX descriptor: every way of giving the object a new descriptor closes the old one
 * first, and a moved-from object holds -1 so its destructor closes nothing. Reads and writes use
 * pread and pwrite at explicit offsets, so the descriptor's own position is never used.
 */
#include "preset/bank_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace pk {

BankFile::~BankFile() {
  Close();
}

// The source is left at -1 so that only this object closes the descriptor.
BankFile::BankFile(BankFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

BankFile& BankFile::operator=(BankFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool BankFile::Open(const std::string& path, bool readOnly) {
  // Closing first means a failed open leaves the object closed, not still holding the old file.
  Close();
  fd_ = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  return fd_ >= 0;
}

void BankFile::Adopt(int fd) {
  Close();
  fd_ = fd;
}

void BankFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::int64_t BankFile::Size() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  return info.st_size;
}

std::size_t BankFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> out) {
  if (fd_ < 0 || offset < 0) return 0;
  std::size_t done = 0;
  // A short read is continued from where it stopped; a 0 return (end of file) or an error ends the
  // loop with the count so far.
  while (done < out.size()) {
    const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done,
                                off_t{offset + static_cast<std::int64_t>(done)});
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool BankFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || offset < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                 off_t{offset + static_cast<std::int64_t>(done)});
    if (put < 0 && errno == EINTR) continue;
    // A return of 0 counts as failure, so the loop cannot spin without progress.
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace pk
