/*
 * Keeps the channel settings in a text file: a version line, then one line of seven hex words per
 * channel. ChannelFileText and ParseChannelLine both follow kWordRules, so the written and the
 * checked word order are the same. Loading runs ReadChannelFile, which checks and caps the size,
 * then ParseChannelFileText, which splits the text into lines and words and checks each word.
 * Saving makes the directory, moves a present but unreadable file aside to .bad and then writes
 * the new text atomically, in that order, so a file that cannot be read back is never overwritten.
 */
#include "channel/channel_file.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/text.h"
#include "platform/file_system.h"

namespace pk {
namespace {

// How each of a line's seven words is checked: a switch is "0000" or "0100"; a value is
// its fixed controller number (if any) and then 00 to 7F.
struct WordRule {
  std::string ChannelRecord::*member;
  bool isSwitch;
  std::string_view controller;
};

constexpr std::array<WordRule, 7> kWordRules = {{
    {&ChannelRecord::enable, true, ""},
    {&ChannelRecord::volume, false, "07"},
    {&ChannelRecord::pan, false, "0A"},
    {&ChannelRecord::controller1, false, ""},
    {&ChannelRecord::amount1, false, ""},
    {&ChannelRecord::controller2, false, ""},
    {&ChannelRecord::amount2, false, ""},
}};

bool IsUpperHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// "0764" under the "07" rule passes, but "0780" fails because 8 is above 7, and "07a0" fails
// because only upper case is accepted.
bool WordFits(std::string_view word, const WordRule& rule) {
  if (rule.isSwitch) return word == "0000" || word == "0100";
  if (word.size() != rule.controller.size() + 2 || !word.starts_with(rule.controller)) {
    return false;
  }
  const std::string_view value = word.substr(rule.controller.size());
  return IsUpperHex(value[0]) && IsUpperHex(value[1]) && value[0] <= '7';
}

// Trailing empty lines are dropped, so a final newline does not count as a line, but empty lines
// between others are kept and counted; "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Only spaces separate words; a tab stays inside a word and makes it fail its rule.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = line.find(' ');
    words.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    line.remove_prefix(end);
  }
  return words;
}

std::string LinePrefix(int channel) {
  return "Channel " + std::to_string(channel) + " =";
}

// The prefix names this line's own channel, so lines out of order are rejected; on failure the
// record may be partly written, but the whole parse is then thrown away.
bool ParseChannelLine(std::string_view line, int channel, ChannelRecord& record) {
  const std::string prefix = LinePrefix(channel);
  if (!line.starts_with(prefix)) return false;
  const auto words = Words(line.substr(prefix.size()));
  if (words.size() != kWordRules.size()) return false;
  for (std::size_t i = 0; i < kWordRules.size(); ++i) {
    if (!WordFits(words[i], kWordRules[i])) return false;
    record.*(kWordRules[i].member) = std::string(words[i]);
  }
  return true;
}

std::string ErrorText(int error) {
  return std::strerror(error);
}

// Reads the file into text; "" when it was read or is missing (missing set then), else
// why not. Only a regular file is opened: a FIFO would wait for a writer.
std::string ReadChannelFile(const std::string& path, std::string& text, bool& missing) {
  text.clear();
  missing = false;
  struct stat named {};
  // stat is used before any open, so the type and size are checked without reading.
  if (::stat(path.c_str(), &named) != 0) {
    missing = errno == ENOENT;
    return missing ? "" : ErrorText(errno);
  }
  if (!S_ISREG(named.st_mode)) return "it is not a regular file";
  if (named.st_size > static_cast<off_t>(kMaxChannelFileSize)) return "it is far too large";
  std::string error;
  if (!ReadWholeFile(path, text, error)) {
    const int cause = errno;
    text.clear();
    return ErrorText(cause);
  }
  // The size is checked again after reading, because the file can grow between stat and the read.
  if (text.size() > kMaxChannelFileSize) {
    text.clear();
    return "it is far too large";
  }
  return "";
}

}  // namespace

std::string ChannelFileText(const ChannelSettings& settings) {
  std::string text = std::string(kChannelFileVersionLine) + "\n";
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    text += LinePrefix(channel);
    for (const WordRule& rule : kWordRules) text += " " + ChannelOf(settings, channel).*rule.member;
    text += "\n";
  }
  return text;
}

std::optional<ChannelSettings> ParseChannelFileText(std::string_view text, std::string& reason) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  const auto lines = Lines(text);
  if (lines.empty()) {
    reason = "it is empty";
    return std::nullopt;
  }
  if (lines[0] != kChannelFileVersionLine) {
    reason = "it is from another version or not a channel settings file";
    return std::nullopt;
  }
  // After trailing blank lines are dropped, exactly 17 lines must remain: the version line and one
  // for each channel.
  if (lines.size() != kChannelCount + 1) {
    reason = "it does not hold 16 channels";
    return std::nullopt;
  }
  ChannelSettings settings = DefaultChannelSettings();
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    if (!ParseChannelLine(lines[static_cast<std::size_t>(channel)], channel,
                          ChannelOf(settings, channel))) {
      reason = "the line of channel " + std::to_string(channel) + " is damaged";
      return std::nullopt;
    }
  }
  reason.clear();
  return settings;
}

ChannelLoadResult LoadChannelSettings(const std::string& directory) {
  ChannelLoadResult result;
  // The directory is joined to the name with nothing between, so it must already end in a
  // separator.
  const std::string path = directory + std::string(kChannelFileName);
  std::string text;
  bool missing = false;
  std::string reason = ReadChannelFile(path, text, missing);
  // A missing file returns the defaults with an empty problem.
  if (missing) return result;
  if (reason.empty()) {
    if (auto settings = ParseChannelFileText(text, reason)) {
      result.settings = *settings;
      return result;
    }
  }
  result.problem = "Cannot read " + path + ": " + reason +
                   ". The channels start at their defaults; a change keeps the file as " +
                   std::string(kChannelFileName) + ".bad.";
  return result;
}

bool KeepUnreadableChannelFile(const std::string& directory, std::string& error) {
  const std::string path = directory + std::string(kChannelFileName);
  std::string text;
  bool missing = false;
  std::string reason = ReadChannelFile(path, text, missing);
  // An existing file that reads and parses is left in place and later replaced by the atomic
  // write.
  if (missing) return true;
  if (reason.empty() && ParseChannelFileText(text, reason)) return true;
  const std::string aside = path + ".bad";
  if (MoveFileAside(path, aside, error)) return true;
  // EEXIST means the .bad name is already taken; that file is not overwritten, and the save stops.
  error = errno == EEXIST ? "Cannot save " + path + ": it could not be read, and " + aside +
                                " is taken; move one of them away. Nothing was changed."
                          : "Cannot save " + path + ": " + error + ". Nothing was changed.";
  return false;
}

bool SaveChannelSettings(const std::string& directory, const ChannelSettings& settings,
                         std::string& error) {
  std::error_code made;
  // create_directories on a directory that already exists sets no error.
  std::filesystem::create_directories(directory, made);
  if (made) {
    error = "Cannot make the directory " + directory + ": " + made.message() + ".";
    return false;
  }
  // The unreadable file is moved aside first; if that fails, nothing is written.
  if (!KeepUnreadableChannelFile(directory, error)) return false;
  return WriteFileAtomically(directory + std::string(kChannelFileName), ChannelFileText(settings),
                             error);
}

}  // namespace pk
