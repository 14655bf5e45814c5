#include "manual_page.h"

#include <cctype>

#include "app/command_line.h"
#include "cli/cli.h"
#include "cli/help_text.h"
#include "reference_marks.h"
#include "version.h"

namespace pk {
namespace {

bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Text as roff reads it: every dash of an option is a minus, so that it can be copied
// from the page, and an option is never hyphenated; a dash inside another word is a
// hyphen; a backslash is printed, not obeyed.
std::string Escaped(std::string_view text) {
  std::string out;
  bool inOption = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool startsWord = i == 0 || !IsWordCharacter(text[i - 1]);
    if (text[i] == ' ') inOption = false;
    if (text[i] == '\\') {
      out += "\\e";
    } else if (text[i] == '-' && startsWord && !inOption) {
      inOption = true;
      out += "\\%\\-";
    } else if (text[i] == '-' && (inOption || startsWord)) {
      out += "\\-";
    } else {
      out += text[i];
    }
  }
  return out;
}

// Text to fill, a sentence a line so that roff spaces sentences as it should; a line
// that starts with a dot or a quote would be a request.
std::string TextLine(std::string_view text) {
  std::string out;
  std::string line;
  const std::string escaped = Escaped(text);
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const bool sentenceEnds = escaped[i] == ' ' && i > 0 && escaped[i - 1] == '.' &&
                              i + 1 < escaped.size() &&
                              std::isupper(static_cast<unsigned char>(escaped[i + 1]));
    if (!sentenceEnds) line += escaped[i];
    if (sentenceEnds || i + 1 == escaped.size()) {
      const bool control = line.starts_with('.') || line.starts_with('\'');
      out += (control ? "\\&" : "") + line + "\n";
      line.clear();
    }
  }
  return out;
}

bool IsPlaceholder(std::string_view word) {
  for (const char c : word) {
    if (!std::isupper(static_cast<unsigned char>(c)) &&
        !std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return !word.empty();
}

// A word of a usage line: options and the command in bold, placeholders in italics,
// brackets and "..." in roman.
std::string UsageWord(std::string_view word) {
  std::string before;
  std::string after;
  while (word.starts_with('[')) {
    before += '[';
    word.remove_prefix(1);
  }
  while (word.ends_with(']') || word.ends_with('.')) {
    after.insert(after.begin(), word.back());
    word.remove_suffix(1);
  }
  if (word.empty() || (word.size() == 1 && word[0] == '-')) {
    return before + Escaped(word) + after;
  }
  const char* font = IsPlaceholder(word) ? "\\fI" : "\\fB";
  return before + font + Escaped(word) + "\\fR" + after;
}

std::string UsageLine(std::string_view usage) {
  std::string line = UsageWord("pkeeper");
  while (!usage.empty()) {
    const std::size_t blank = usage.find(' ');
    line += " " + UsageWord(usage.substr(0, blank));
    usage = blank == std::string_view::npos ? std::string_view() : usage.substr(blank + 1);
  }
  return line + "\n";
}

std::string OptionItem(const HelpPart& part, std::string_view separator) {
  std::string head;
  for (const std::string& name : part.option.names) {
    head += (head.empty() ? "\\fB" : ", \\fB") + Escaped(name) + "\\fR";
  }
  if (!part.option.argument.empty()) {
    head += std::string(separator) + "\\fI" + Escaped(part.option.argument) + "\\fR";
  }
  return ".TP\n" + head + "\n" + TextLine(part.text);
}

std::string Parts(std::string_view help, std::string_view separator) {
  std::string out;
  for (const HelpPart& part : SplitHelp(help)) {
    out += part.option.names.empty() ? ".PP\n" + TextLine(part.text) : OptionItem(part, separator);
  }
  return out;
}

std::string Synopsis() {
  std::string out = UsageLine("[OPTION]...");
  for (const CliCommandInfo& command : CliCommandTable()) {
    out += ".br\n" + UsageLine(command.usage);
  }
  return out;
}

std::string ProgramOptions() {
  std::string out;
  for (const HelpPart& part : SplitHelp(HelpText("pkeeper"))) {
    if (!part.option.names.empty()) out += OptionItem(part, "=");
  }
  return out;
}

std::string Commands() {
  std::string out;
  for (const CliCommandInfo& command : CliCommandTable()) {
    std::string summary(command.summary);
    if (!summary.empty()) summary[0] = static_cast<char>(std::toupper(summary[0]));
    out += ".SS " + std::string(command.word) + "\n" + UsageLine(command.usage) + ".PP\n" +
           TextLine(summary + ".") + Parts(command.details, " ");
  }
  return out;
}

}  // namespace

std::string ManualPage(std::string_view page) {
  std::string out = ReplaceMarkLine(page, "@SYNOPSIS@", Synopsis());
  out = ReplaceMarkLine(out, "@OPTIONS@", ProgramOptions());
  out = ReplaceMarkLine(out, "@COMMANDS@", Commands());
  const std::string_view version = "@VERSION@";
  for (std::size_t at = out.find(version); at != std::string::npos; at = out.find(version)) {
    out.replace(at, version.size(), kVersion);
  }
  return out;
}

}  // namespace pk
