/*
 * Parses a sub-command's words into positionals, flags, option values and a help request. It walks
 * them with ArgumentWalk and stops at the first error. ParsePosition reads the positions counted
 * from 1.
 */
#include "cli/cli_args.h"

#include <charconv>

#include "cli/argument_walk.h"

namespace pk {

std::optional<std::string> CliArgs::Value(const std::string& name) const {
  const auto found = values.find(name);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

CliArgs ParseCliArgs(const std::vector<std::string>& words,
                     const std::set<std::string>& valueOptions,
                     const std::set<std::string>& flagOptions) {
  CliArgs args;
  ArgumentWalk walk(words);
  while (args.error.empty() && walk.Next()) {
    const std::string& word = walk.Word();
    if (!walk.IsOption()) {
      args.positional.push_back(word);
      continue;
    }
    if (word == "-h" || word == "--help") {
      args.help = true;
      continue;
    }
    // Names are matched whole, as written: no abbreviations, no bundled short options.
    const std::string name(walk.Name());
    const auto attached = walk.AttachedValue();
    // A flag written with '=' is not a flag. Unless the name is also a value option, it is
    // reported as unknown with the whole word, such as '--json=1'.
    if (flagOptions.count(name) > 0 && !attached) {
      args.flags.insert(name);
    } else if (valueOptions.count(name) > 0) {
      if (const auto value =
              attached ? std::optional<std::string>(*attached) : walk.TakeFollowing()) {
        // A repeated value option keeps its last value.
        args.values[name] = *value;
      } else {
        args.error = "option '" + name + "' needs a value";
      }
    } else {
      args.error = "unknown option '" + word + "'";
    }
  }
  return args;
}

std::optional<int> ParsePosition(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  // "12" gives 12, while the empty text, "0", "-3", "+3", "12x" and values beyond int all give
  // nothing.
  if (text.empty() || ec != std::errc() || stop != end || value < 1) return std::nullopt;
  return value;
}

}  // namespace pk
