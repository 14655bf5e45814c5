#pragma once

// Helpers shared by the fuzz targets.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace pk::fuzz {

// A property that does not hold ends the run, naming its line; libFuzzer keeps the input.
inline void Require(bool condition, int line = __builtin_LINE(),
                    const char* file = __builtin_FILE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d of %s\n", line, file);
  std::abort();
}

inline void RemoveScratchDirectory();

// One scratch directory for the whole run, ending in "/"; removed when the run ends (the
// removal is registered once the name exists, so it runs before the name goes).
inline const std::string& ScratchDirectory() {
  static const std::string directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pk-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr);
    return pattern + "/";
  }();
  [[maybe_unused]] static const bool removal = std::atexit(RemoveScratchDirectory) == 0;
  return directory;
}

inline void RemoveScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchDirectory(), ignored);
}

}  // namespace pk::fuzz
