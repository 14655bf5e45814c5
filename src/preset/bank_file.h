#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pk {

// A bank file held open for reading and writing bytes at any position, closed when the
// object goes. Nothing here knows about dumps.
class BankFile {
 public:
  BankFile() = default;
  ~BankFile();
  BankFile(const BankFile&) = delete;
  BankFile& operator=(const BankFile&) = delete;
  BankFile(BankFile&& other) noexcept;
  BankFile& operator=(BankFile&& other) noexcept;

  // Opens an existing file; readOnly leaves writes to fail. Closes what was open before.
  bool Open(const std::string& path, bool readOnly = false);
  // Takes over a descriptor that is already open (the object closes it).
  void Adopt(int fd);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Length in bytes; 0 when closed.
  std::int64_t Size() const;
  // Reads up to out.size() bytes at the 0-based offset; gives how many were read (fewer at
  // the end of the file, 0 past it or on an error).
  std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> out);
  // Writes all the bytes at the 0-based offset, extending the file when needed; false when
  // any byte could not be written (disk full, read-only file, closed).
  bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes);

 private:
  int fd_ = -1;
};

}  // namespace pk
