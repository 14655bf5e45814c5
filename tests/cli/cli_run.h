#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "platform/file_system.h"

namespace pk::test {

// What a sub-command printed and its exit status.
struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline CliRun RunPkeeper(const std::vector<std::string>& words) {
  std::vector<std::string> args = {"pkeeper"};
  args.insert(args.end(), words.begin(), words.end());
  std::ostringstream out;
  std::ostringstream err;
  const CliOutcome outcome = RunCli(args, {out, err, false});
  return {outcome.status, out.str(), err.str()};
}

inline std::string Fixture(const std::string& name) {
  return std::string(PK_TESTDATA_DIR) + "/proteus/" + name;
}

// The file's bytes; empty when it cannot be read.
inline std::string FileBytes(const std::string& path) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(path, bytes, error)) bytes.clear();
  return bytes;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline constexpr std::size_t kDump = 265;

// The first `count` dumps of the 256-preset bank: a clean bank to spoil in small ways.
inline std::string CleanBank(std::size_t count) {
  return FileBytes(Fixture("Proteus1XRPresets.syx")).substr(0, count * kDump);
}

}  // namespace pk::test
