#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pk {

// The arguments of one sub-command: options before, after or between the positional
// words; "--name=value" or "--name value" for options that take a value; "--" ends the
// options.
struct CliArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  bool help = false;
  std::string error;  // a usage error, empty when the words were understood

  std::optional<std::string> Value(const std::string& name) const;
  bool Flag(const std::string& name) const { return flags.count(name) > 0; }
};

CliArgs ParseCliArgs(const std::vector<std::string>& words,
                     const std::set<std::string>& valueOptions,
                     const std::set<std::string>& flagOptions);

// A 1-based position: digits only, at least 1.
std::optional<int> ParsePosition(const std::string& text);

}  // namespace pk
