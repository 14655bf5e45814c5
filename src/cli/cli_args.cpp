#include "cli/cli_args.h"

#include <charconv>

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
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size() && args.error.empty(); ++i) {
    const std::string& word = words[i];
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      args.positional.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    if (word == "-h" || word == "--help") {
      args.help = true;
      continue;
    }
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    if (flagOptions.count(name) > 0 && equals == std::string::npos) {
      args.flags.insert(name);
    } else if (valueOptions.count(name) > 0) {
      if (equals != std::string::npos) {
        args.values[name] = word.substr(equals + 1);
      } else if (i + 1 < words.size()) {
        args.values[name] = words[++i];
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
  if (text.empty() || ec != std::errc() || stop != end || value < 1) return std::nullopt;
  return value;
}

}  // namespace pk
