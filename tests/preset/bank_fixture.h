/*
 * Shared helpers for the preset tests. They read a file's bytes, find fixtures under the test data
 * folder fixed at build time, and make throwaway bank files. A TempBank makes a fresh folder and
 * writes the bank into it. A test can then rewrite the file or read it back, and the whole folder
 * is removed when the object goes out of scope.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pk::test {

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, because the stream iterators start out
  // equal to the end.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path ProteusFixture(const std::string& name) {
  return std::filesystem::path(PK_TESTDATA_DIR) / "proteus" / name;
}

// A bank of the fixtures as text; a missing one stops the test that wants it.
inline std::string ProteusBankText(const std::string& name) {
  std::ifstream in(ProteusFixture(name), std::ios::binary);
  if (!in) throw std::runtime_error("no fixture " + name);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// A file of the given bytes in a folder of its own, removed with the object.
class TempBank {
 public:
  explicit TempBank(const std::vector<std::uint8_t>& bytes, const std::string& name = "BANK.PBK") {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer;
    // each object gets a folder of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "pk-bank-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    path_ = dir_ / name;
    Write(bytes);
  }
  ~TempBank() {
    std::error_code ignored;
    // The error_code form of remove_all keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(dir_, ignored);
  }
  // Copying is deleted so that one object alone owns the folder and removes it.
  TempBank(const TempBank&) = delete;
  TempBank& operator=(const TempBank&) = delete;

  void Write(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> Bytes() const { return ReadBytes(path_); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path dir_;
  std::filesystem::path path_;
};

}  // namespace pk::test
