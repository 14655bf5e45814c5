/*
 * Reads back the shape of the help texts. SplitHelp cuts a help into option entries and prose
 * paragraphs. ParseUsage takes the options and positional words from a usage line. CommandOptions
 * merges both sources, together with --help, into one entry per option. The helpers slice
 * string_views, so their results point into the caller's text.
 */
#include "cli/help_text.h"

#include <algorithm>

namespace pk {
namespace {

// A trailing newline adds no empty line at the end. Empty lines in between are kept as empty
// views.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t Indent(std::string_view line) {
  // On an all-blank line the indent is the line's length, not npos.
  return std::min(line.find_first_not_of(' '), line.size());
}

void Join(std::string& text, std::string_view line) {
  if (!text.empty()) text += ' ';
  text += Trimmed(line);
}

// "  -d, --dir DIR" or, lined up under a short option, "      --mono".
bool IsOptionLine(std::string_view line) {
  const std::size_t indent = Indent(line);
  return indent >= 2 && indent <= 6 && line.size() > indent + 1 && line[indent] == '-' &&
         line[indent + 1] != ' ';
}

// "-d, --dir DIR" or "--dir=DIR": the names and the argument.
HelpOption ParseOptionNames(std::string_view head) {
  HelpOption option;
  while (!head.empty()) {
    const std::size_t comma = head.find(", ");
    std::string_view one = head.substr(0, comma);
    head = comma == std::string_view::npos ? std::string_view() : head.substr(comma + 2);
    const std::size_t split = one.find_first_of("= ");
    if (split != std::string_view::npos) option.argument = Trimmed(one.substr(split + 1));
    option.names.emplace_back(one.substr(0, split));
  }
  return option;
}

std::vector<HelpOption>::iterator FindByName(std::vector<HelpOption>& options,
                                             const std::vector<std::string>& names) {
  return std::find_if(options.begin(), options.end(), [&](const HelpOption& option) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return std::find(option.names.begin(), option.names.end(), name) != option.names.end();
    });
  });
}

// Two options match when they share any name. New names are added once each, and the first
// non-empty argument is kept.
void Merge(std::vector<HelpOption>& options, const HelpOption& more) {
  const auto found = FindByName(options, more.names);
  if (found == options.end()) {
    options.push_back(more);
    return;
  }
  for (const std::string& name : more.names) {
    if (std::find(found->names.begin(), found->names.end(), name) == found->names.end()) {
      found->names.push_back(name);
    }
  }
  if (found->argument.empty()) found->argument = more.argument;
}

}  // namespace

std::vector<HelpPart> SplitHelp(std::string_view help) {
  std::vector<HelpPart> parts;
  bool open = false;  // the last part goes on in the next line
  for (const std::string_view line : SplitLines(help)) {
    if (Trimmed(line).empty()) {
      open = false;
    } else if (IsOptionLine(line)) {
      // The names end at the first double blank after the indent. With none, the whole line is
      // names and the text is empty.
      const std::size_t gap = line.find("  ", Indent(line));
      HelpPart part{ParseOptionNames(Trimmed(line.substr(0, gap))), {}};
      if (gap != std::string_view::npos) Join(part.text, line.substr(gap));
      parts.push_back(part);
      open = true;
    } else if (open && (parts.back().option.names.empty() || Indent(line) > 6)) {
      // An option's text goes on in lines indented past its names; other text in any line.
      Join(parts.back().text, line);
    } else {
      // This line is prose because no part is open, or because the open part is an option and the
      // line is not indented past 6.
      parts.push_back({{}, std::string(Trimmed(line))});
      open = true;
    }
  }
  return parts;
}

// Brackets set the nesting depth. A word is an option's argument only when it opens no bracket and
// stands in the option's own group. In "send [--preset N] [-d DIR] BANK", "send" is skipped, N and
// DIR are arguments, and BANK is positional. In "-d [DIR]", DIR would be positional.
UsageWords ParseUsage(std::string_view usage) {
  UsageWords words;
  int depth = 0;
  bool first = true;
  bool argumentMayFollow = false;  // the last word was an option
  int optionDepth = 0;
  while (!usage.empty()) {
    const std::size_t blank = usage.find(' ');
    std::string_view word = usage.substr(0, blank);
    usage = blank == std::string_view::npos ? std::string_view() : usage.substr(blank + 1);
    int opened = 0;
    for (; word.starts_with('['); ++opened) word.remove_prefix(1);
    int closed = 0;
    for (; word.ends_with(']'); ++closed) word.remove_suffix(1);
    const bool sameGroup = opened == 0 && depth == optionDepth;
    depth += opened;
    if (word.empty() || first) {
      first = false;
    } else if (word.size() > 1 && word[0] == '-') {
      words.options.push_back({{std::string(word)}, {}});
      argumentMayFollow = true;
      optionDepth = depth;
    } else if (argumentMayFollow && sameGroup) {
      words.options.back().argument = word;
      argumentMayFollow = false;
    } else {
      words.positionals.emplace_back(word);
      argumentMayFollow = false;
    }
    depth -= closed;
    // Closing a bracket ends the group, so no later word can become the option's argument.
    if (closed > 0) argumentMayFollow = false;
  }
  return words;
}

std::vector<HelpOption> CommandOptions(const CliCommandInfo& command) {
  std::vector<HelpOption> options;
  for (const HelpOption& option : ParseUsage(command.usage).options) Merge(options, option);
  for (const HelpPart& part : SplitHelp(command.details)) {
    if (!part.option.names.empty()) Merge(options, part.option);
  }
  // --help is merged last, so an option already listing -h or --help takes the other name too.
  Merge(options, {{"-h", "--help"}, {}});
  return options;
}

}  // namespace pk
