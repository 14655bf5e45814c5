/*
 * Cleans the text typed into configure-screen path fields and checks that a path points at
 * something usable. A program is looked for as given when its first word holds a "/", otherwise in
 * each directory of the colon-separated search path. A MIDI file goes through AltMidiPath and
 * FileExists, and a directory must hold at least one file matching its mask. CheckPath returns the
 * window's heading and name on failure, or both empty when the path passes.
 */
#include "app/configure_checks.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "app/shell_dialogs.h"
#include "base/text.h"
#include "platform/file_system.h"
#include "sound/external_programs.h"

namespace pk {
namespace {

constexpr std::string_view kNoFile = "I can't find a file named:";
constexpr std::string_view kNoFiles = "I can't find ANY files under the directory:";
constexpr std::string_view kMidiMask = "*.MID";

bool IsExecutableFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(path), ec) &&
         ::access(path.c_str(), X_OK) == 0;
}

// Example: "/usr/bin::/bin" tries "/usr/bin", then "." for the empty entry, then "/bin". An empty
// search path still tries "./program" once.
bool CanRun(const std::string& program, std::string_view searchPath) {
  if (program.find('/') != std::string::npos) return IsExecutableFile(program);
  while (true) {
    const auto colon = searchPath.find(':');
    std::string directory(searchPath.substr(0, colon));
    if (directory.empty()) directory = ".";  // an empty entry is the current directory
    if (IsExecutableFile(directory + "/" + program)) return true;
    if (colon == std::string_view::npos) return false;
    searchPath.remove_prefix(colon + 1);
  }
}

bool HasFiles(const std::string& directory, std::string_view masks) {
  FileSearch search;
  // A mask list such as "*.PBK;*.SYX" takes the directory once, in front.
  return search.FindFirst(directory + std::string(masks)) == 0;
}

}  // namespace

std::string CleanFieldValue(std::string_view text, bool upperCase, std::string_view extension) {
  std::string cleaned(TrimBlanks(text));
  if (upperCase) cleaned = UpperCase(cleaned);
  // Upper-casing comes first, so the extension is compared on the upper-cased text. Example: "
  // song.Mid " with ".MID" becomes "song".
  if (!extension.empty() && cleaned.size() >= extension.size() &&
      SameIgnoringCase(std::string_view(cleaned).substr(cleaned.size() - extension.size()),
                       extension)) {
    cleaned.resize(cleaned.size() - extension.size());
  }
  return cleaned;
}

std::string ExpandHome(std::string_view path, std::string_view home) {
  // "~user" and a "~" further in are left as they are.
  if (path == "~" || path.starts_with("~/")) {
    std::string expanded(home);
    // Example: home "/home/u/" and "~/x" give "/home/u/x". A lone "~" keeps home's slash.
    if (expanded.ends_with('/') && path.size() > 1) expanded.pop_back();
    return expanded + std::string(path.substr(1));
  }
  return std::string(path);
}

PathProblem CheckPath(const std::string& path, PathCheck check, std::string_view searchPath) {
  switch (check) {
    case PathCheck::Program: {
      const auto words = SplitCommand(path);
      if (words.empty() || !CanRun(words.front(), searchPath)) {
        // A blank command has no first word, so the whole text is shown.
        return {std::string(kNoFile), words.empty() ? path : words.front()};
      }
      return {};
    }
    case PathCheck::MidiFile: {
      const std::string file = AltMidiPath(path);
      if (!FileExists(file)) return {std::string(kNoFile), file};
      return {};
    }
    case PathCheck::MidiDirectory:
      if (!HasFiles(path + "/", kMidiMask)) return {std::string(kNoFiles), path + "/"};
      return {};
    case PathCheck::BankDirectory:
      if (!HasFiles(path + "/", kBankFileMask)) return {std::string(kNoFiles), path + "/"};
      return {};
  }
  // Reached only for a value outside the enum's four cases, which passes.
  return {};
}

}  // namespace pk
