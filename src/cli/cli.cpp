/*
 * Dispatches the sub-commands from one table of their words, runners and help texts. It also holds
 * the helpers they share for usage errors, failures, reading banks and replacing a file after
 * keeping a backup. RunCli finds the runner by the first argument and keeps the temporary-file
 * cleanup alive while it runs. A failed write of the results turns a successful run into status 1.
 * The same table builds the sub-command list, each --help text and the exported command table, so
 * one new entry makes a sub-command known everywhere.
 */
#include "cli/cli.h"

#include <array>
#include <ostream>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "platform/file_system.h"
#include "platform/temporary_files.h"

namespace pk {
namespace {

using Runner = CliOutcome (*)(const std::vector<std::string>&, const CliIo&);

// This is declared here because the table names it, and it is defined after FindCommand, which it
// uses.
CliOutcome RunHelp(const std::vector<std::string>& words, const CliIo& io);

// One row of the table: the word typed after the program name, and the function run with the words
// after that word.
struct Command {
  std::string_view word;
  Runner run;
  std::string_view usage;    // the words after the program name
  std::string_view summary;  // one line for the list
  std::string_view details;  // the rest of the sub-command's --help
};

// 12 is the number of entries below; one entry more would not compile. This order is the order of
// the printed list and of CliCommandTable.
constexpr std::array<Command, 12> kCommands = {{
    {"list", RunList, "list [--json] BANK",
     "one line per dump: position, preset number, name, layer 1 and 2 samples",
     "Preset numbers are shown as stored (0 is the first preset). With --json each dump\n"
     "is one JSON object on a line of its own.\n"},
    {"check", RunCheck, "check [--json] [--fix] BANK...",
     "every problem of every dump; exit 1 when there is one",
     "Reports, per dump and its position: a length other than 265 bytes, a missing F7, a\n"
     "header other than F0 18 04 <device> 01, data bytes with the top bit set, a\n"
     "checksum byte other than the sum of the parameter bytes modulo 128, and, as a\n"
     "warning that does not change the exit status, a preset number other than the\n"
     "position's; and per file: bytes outside the dumps and a file with no dump.\n"
     "  --fix   rewrite the wrong checksum bytes and nothing else, after keeping the\n"
     "          file as NAME.BAK; the exit status then tells what is still wrong\n"
     "A dump the program changes (an edit, a move, a conversion) gets the right checksum;\n"
     "one it does not change is written and sent as read, a wrong checksum included.\n"
     "  --json  one JSON object per dump (and per file problem) on a line of its own\n"},
    {"send", RunSend, "send [--position N] [--gap MS] [--midi-out NAME] [-d DIR] BANK",
     "send the bank (or dump N) to the board at the cable rate",
     "  --position N     send only the dump at position N (as 'list' shows it);\n"
     "                   --preset N is the same\n"
     "  --gap MS         pause MS milliseconds after every dump, for boards that need time\n"
     "                   to store each preset; without it 'Dump Gap' of PKEEPER.CFG\n"
     "  --midi-out NAME  the output port (alsa:NAME, jack:NAME, file:PATH); without it\n"
     "                   the port of the settings file PKEEPER.CFG\n"
     "  -d, --dir DIR    read PKEEPER.CFG from DIR, as the full-screen program does\n"
     "Progress goes to standard error. Ctrl-C stops between two dumps and turns the\n"
     "sounding notes off. Only well-formed dumps are sent, each unchanged: a damaged\n"
     "block is named and held back. Exit status 1 when one was, when the port fails\n"
     "or is not connected, or when the send was stopped.\n"},
    {"convert", RunConvert, "convert [-o DIR] BANK",
     "make a Proteus bank ready for the board: NAME.PKB and NAME.INI",
     "Writes the converted bank (NAME.PKB) and a Cakewalk patch-name file (NAME.INI)\n"
     "into DIR, the current directory by default. The instruments are put into the\n"
     "board's numbering and the checksum set to match; damaged blocks are left out and\n"
     "named, and the exit status is then 1.\n"},
    {"diff", RunDiff, "diff BANK1 BANK2", "which presets differ, and in which parameters",
     "Presets are matched by position (the first dump of one bank with the first of the\n"
     "other, and so on), not by preset number or name. Each difference is one line:\n"
     "position, name, parameter (a field name, with [i] for the i-th item of a field\n"
     "of several), the value in BANK1 and in BANK2: \"Inst1 34 (Bass Synth 2) -> 1319\n"
     "(Strings)\", \"LowKey1 36 (C1) -> 60 (C3)\". A name whose change does not print is\n"
     "followed by the raw bytes of the characters that differ (\"[3: 65 01]\"). Exit 0\n"
     "when the banks hold the same presets, 1 when they differ, 2 when a bank cannot\n"
     "be read. One of the two may be '-', standard input.\n"},
    {"extract", RunExtract, "extract BANK N -o FILE",
     "write the dump at position N as a file of its own",
     "FILE holds the 265 bytes of the dump exactly; it is replaced whole or not at all.\n"
     "A device, FIFO or terminal is written into, and '-' is standard output.\n"},
    {"put", RunPut, "put BANK N FILE", "write FILE's dump into BANK at position N",
     "FILE must hold one whole 265-byte preset dump. It replaces the dump at position N,\n"
     "keeping that position's preset number; every other byte comes from FILE, the\n"
     "checksum included (it does not cover the preset number). BANK is kept as\n"
     "NAME.BAK first and then replaced whole.\n"},
    {"find", RunFind, "find [--json] [-d DIR] PATTERN [BANK|DIR]...",
     "every preset whose name holds PATTERN, in every bank given",
     "Letters match in either case. A directory stands for its banks (*.PBK and *.SYX,\n"
     "any case); with no bank or directory, the bank directory of PKEEPER.CFG (found as\n"
     "the full-screen program finds it, or in DIR) is searched. Each preset found is one\n"
     "line: BANK:POS, as 'build' takes it, and the name. Banks that cannot be read or\n"
     "hold no preset dump are left out, each named on standard error.\n"
     "  --json  one JSON object per preset: bank, position, name\n"
     "Exit status 1 when no preset was found or a bank named on its own was left out.\n"},
    {"dupes", RunDupes, "dupes [--json] [-d DIR] [BANK|DIR]...",
     "the groups of presets with the same sound, under any name",
     "Two presets have the same sound when their parameter bytes (offsets 31 to 262) are\n"
     "equal: the name, the preset number and the checksum do not count. Each group is a\n"
     "line with its size, then one line per preset: BANK:POS and the name. Banks and\n"
     "directories are taken as 'find' takes them.\n"
     "  --json  one JSON object per group: size, presets (bank, position, name)\n"
     "Exit status 1 when a bank named on its own was left out.\n"},
    {"build", RunBuild, "build [--json] -o FILE BANK:POS...",
     "a new bank of the presets picked, in the order given",
     "Each BANK:POS picks the dump at position POS of BANK (positions as 'find' and\n"
     "'list' show them). The dumps are copied byte for byte, each numbered by its new\n"
     "position (the first is preset 0); the checksum stays right, as it does not cover\n"
     "the preset number. FILE is replaced whole or not at all. Each dump written is\n"
     "one line: its new position, where it came from and its name.\n"
     "  --json  one JSON object per dump: position, from (bank, position, name)\n"},
    {"help", RunHelp, "help COMMAND", "show the --help of a sub-command",
     "'pkeeper help send' prints what 'pkeeper send --help' prints.\n"},
    {"receive", RunReceive,
     "receive [--midi-in NAME] [--request FIRST-LAST] [--timeout MS] [-d DIR] -o BANK",
     "collect preset dumps from MIDI in, or ask a module for them, into a new bank",
     "Each dump that arrives is checked as 'check' does (checksum included) and kept, in\n"
     "the order it came; anything else is counted and dropped, a dump that fails the\n"
     "checks is kept out and named. What arrived is kept in NAME.$$$ while receiving.\n"
     "  --midi-in NAME       the input port (alsa:NAME, jack:NAME, file:PATH); without\n"
     "                       it the \"MIDI In\" port of the settings file PKEEPER.CFG\n"
     "  --request FIRST-LAST ask for presets FIRST to LAST (numbers as stored, 0 up),\n"
     "                       one at a time, through --midi-out (or the settings' port)\n"
     "  --timeout MS         how long to wait for each requested dump (500)\n"
     "  -o, --output BANK    the bank to write, replaced whole at the end\n"
     "  -d, --dir DIR        read PKEEPER.CFG from DIR\n"
     "Progress goes to standard error. Without --request it listens until Ctrl-C; Ctrl-C\n"
     "always ends the receive and writes what arrived. Exit status 1 when a requested\n"
     "preset never came, a dump was refused or nothing could be written.\n"},
}};

const Command* FindCommand(std::string_view word) {
  // The search matches the exact word only; a word found in no entry gives null.
  for (const Command& command : kCommands) {
    if (command.word == word) return &command;
  }
  return nullptr;
}

CliOutcome RunHelp(const std::vector<std::string>& words, const CliIo& io) {
  // 'pkeeper help --help' prints the help of help itself instead of looking up a sub-command named
  // '--help'.
  if (words.size() == 1 && (words[0] == "-h" || words[0] == "--help")) {
    io.out << CommandHelp("help");
    return {};
  }
  // No word, or more than one word, is a usage error; CommandHelp gives an empty text for an
  // unknown word.
  if (words.size() != 1) return UsageError(io, "help", "expects one sub-command");
  const std::string text = CommandHelp(words[0]);
  if (text.empty()) return UsageError(io, "help", "no sub-command '" + words[0] + "'");
  // The help text goes to out, as a result, with status 0.
  io.out << text;
  return {};
}

}  // namespace

bool IsCliCommand(std::string_view word) {
  // This uses the same lookup as RunCli, so every word accepted here can be run.
  return FindCommand(word) != nullptr;
}

std::string CliCommandsHelp() {
  std::string text = "Sub-commands, for scripts (each has its own --help):\n";
  for (const Command& command : kCommands) {
    // Each sub-command takes two lines: its usage after the program name, and its summary indented
    // below.
    text += "  pkeeper " + std::string(command.usage) + "\n      " + std::string(command.summary) +
            "\n";
  }
  return text;
}

std::string CommandHelp(const std::string& word) {
  const Command* command = FindCommand(word);
  if (command == nullptr) return "";
  // The summary gets its full stop here, and every sub-command's help ends with the shared
  // exit-status line.
  return "Usage: pkeeper " + std::string(command->usage) + "\n" + std::string(command->summary) +
         ".\n\n" + std::string(command->details) +
         "\nExit status: 0 success, 1 problems found or the work failed, 2 wrong usage.\n";
}

std::vector<CliCommandInfo> CliCommandTable() {
  std::vector<CliCommandInfo> table;
  // The rows hold views into the constant table, so they stay valid for the whole run.
  table.reserve(kCommands.size());
  for (const Command& command : kCommands) {
    table.push_back({command.word, command.usage, command.summary, command.details});
  }
  return table;
}

CliOutcome RunCli(const std::vector<std::string>& args, const CliIo& io) {
  // args[0] is the program name, so fewer than two arguments means no sub-command; that and an
  // unknown word both give status 2.
  const Command* command = args.size() > 1 ? FindCommand(args[1]) : nullptr;
  if (command == nullptr) {
    io.err << "pkeeper: no such sub-command\n";
    return {2};
  }
  // A temporary file of an atomic replace is deleted when Ctrl-C or SIGTERM ends the run.
  const TemporaryFileCleanup cleanup;
  // The runner sees only the words after the sub-command. The named cleanup object lives until
  // RunCli returns, past the flush below.
  CliOutcome outcome = command->run(std::vector<std::string>(args.begin() + 2, args.end()), io);
  // A script must not take results that never reached it (a full disk, say).
  if (!io.out.flush() && outcome.status == 0) {
    io.err << "pkeeper: the results could not be written\n";
    outcome.status = 1;
  }
  return outcome;
}

CliOutcome UsageError(const CliIo& io, const std::string& command, const std::string& what) {
  // Status 2 marks wrong usage; the message names the sub-command and points to its --help.
  io.err << "pkeeper " << command << ": " << Escaped(what) << " (see 'pkeeper " << command
         << " --help')\n";
  return {2};
}

CliOutcome Failure(const CliIo& io, const std::string& what) {
  // The status is 1; callers that only need the message, such as ReadBank, drop the outcome.
  io.err << "pkeeper: " << Escaped(what) << "\n";
  return {1};
}

bool ReadBank(const CliIo& io, const std::string& path, std::string& bytes) {
  std::string error;
  // '-' reads standard input and any other path reads the file. On failure the reader's message is
  // printed and the caller picks the status.
  if (path == "-" ? ReadStandardInput(bytes, error) : ReadWholeFile(path, bytes, error)) {
    return true;
  }
  Failure(io, error);
  return false;
}

std::string WithoutExtension(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // Only a dot after the last slash, and not right after it, starts an extension: "dir/BANK.PBK"
  // gives "dir/BANK", while "a.d/BANK" and "dir/.cfg" stay whole.
  const bool hasExtension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return hasExtension ? path.substr(0, dot) : path;
}

std::string BackupName(const std::string& path) {
  // The extension is replaced, not added to: "BANK.SYX" and "BANK.PBK" both back up as "BANK.BAK".
  return WithoutExtension(path) + ".BAK";
}

bool ReplaceKeepingBackup(const CliIo& io, const std::string& path, std::string_view bytes) {
  const std::string backup = BackupName(path);
  std::string error;
  // A .BAK file's backup name is the file itself, so the copy would land on the bank being
  // replaced; that case is refused.
  if (backup == path) {
    error = "a .BAK file is not changed here; copy it to a bank name first";
  } else if (!CanReplaceFile(path, error)) {
    // Refused before the backup is made, so that nothing at all changes.
  } else if (CopyFileAtomically(path, backup, error) && WriteFileAtomically(path, bytes, error)) {
    return true;
  }
  // Each refusal or failure has left its message in error, and ends here with false.
  Failure(io, path + ": not changed: " + error);
  return false;
}

}  // namespace pk
