/*
 * Builds the bash table that completion reads: a _pkeeper_commands array of sub-command words and
 * a _pkeeper_table function. Each case branch of that function sets options, arguments and
 * positionals arrays, first for the program itself under the empty label, then for each command in
 * CliCommandTable. CompletionScript puts this text in place of the mark line.
 */
#include "completion_table.h"

#include "app/command_line.h"
#include "cli/cli.h"
#include "cli/help_text.h"
#include "reference_marks.h"

namespace pk {
namespace {

std::string Quoted(std::string_view word) {
  std::string out = "'";
  // Single quotes for the shell: each quote closes the string, adds an escaped quote and reopens
  // it, so it's becomes 'it'\''s'.
  for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string List(const std::vector<std::string>& words) {
  std::string out;
  // Words are joined by single spaces into a bash array literal; no words give ().
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + Quoted(word);
  return "(" + out + ")";
}

// One branch of the case: the options, each option that takes an argument as
// NAME=ARGUMENT, and the positional words.
std::string Branch(std::string_view label, const std::vector<HelpOption>& options,
                   const std::vector<std::string>& positionals) {
  std::vector<std::string> names;
  std::vector<std::string> arguments;
  for (const HelpOption& option : options) {
    for (const std::string& name : option.names) {
      names.push_back(name);
      // Each name of an option that takes an argument gets its own entry, so names -o and --out
      // with argument FILE give '-o=FILE' and '--out=FILE'.
      if (!option.argument.empty()) arguments.push_back(name + "=" + option.argument);
    }
  }
  // The label goes in unchanged, so callers pass it already quoted.
  return "    " + std::string(label) + ")\n      options=" + List(names) +
         "\n      arguments=" + List(arguments) + "\n      positionals=" + List(positionals) +
         "\n      ;;\n";
}

std::string Table() {
  std::vector<HelpOption> programOptions;
  for (const HelpPart& part : SplitHelp(HelpText("pkeeper"))) {
    if (!part.option.names.empty()) programOptions.push_back(part.option);
  }
  std::vector<std::string> words;
  // The label '' matches an empty $1, so the program's own options come first, with no
  // positionals.
  std::string branches = Branch("''", programOptions, {});
  for (const CliCommandInfo& command : CliCommandTable()) {
    words.emplace_back(command.word);
    branches += Branch(Quoted(command.word), CommandOptions(command),
                       ParseUsage(command.usage).positionals);
  }
  return "# Made from the program's --help and its table of sub-commands.\n"
         "_pkeeper_commands=" +
         List(words) +
         "\n"
         "# Sets options, arguments and positionals for COMMAND (the program itself for '').\n"
         "_pkeeper_table() {\n"
         "  case $1 in\n" +
         branches +
         "    *) return 1 ;;\n"
         "  esac\n"
         "}\n";
}

}  // namespace

std::string CompletionScript(std::string_view script) {
  return ReplaceMarkLine(script, "# @COMMAND_TABLE@", Table());
}

}  // namespace pk
