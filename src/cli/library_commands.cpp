/*
 * Implements find, dupes and build over a library of banks. find and dupes load the banks named in
 * the words, or the settings file's bank directory, through ReadLibrary. build reads only the
 * banks its BANK:POS picks name, writes a new bank of the chosen dumps in pick order, and then
 * lists where each one came from. A preset refers to its bank by index into library.banks, and to
 * its place by position.
 */
#include <cstdio>
#include <map>
#include <ostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/library_files.h"
#include "config/settings_reader.h"
#include "platform/file_system.h"
#include "preset/preset_library.h"

namespace pk {
namespace {

// Example: "A.PKB:3".
std::string BankAndPosition(const Library& library, const LibraryPreset& preset) {
  return library.banks[preset.bank].path + ":" + std::to_string(preset.position);
}

void PrintPreset(const CliIo& io, const Library& library, const LibraryPreset& preset, bool json) {
  if (json) {
    io.out << "{\"bank\":" << JsonString(library.banks[preset.bank].path)
           << ",\"position\":" << preset.position << ",\"name\":" << JsonString(preset.name) << "}";
    return;
  }
  // Two blanks separate the place from the name.
  io.out << BankAndPosition(library, preset) << "  " << Printable(preset.name);
}

// The banks the words name, or the bank directory of the settings file when they name
// none. False when a bank named on its own could not be taken; every bank left out is
// told on the error stream.
bool ReadLibrary(const CliIo& io, const CliArgs& args, Library& library) {
  // Only when no bank is named does the settings file decide. --dir is taken before -d. An empty
  // bank directory means the current directory.
  std::vector<std::string> paths = args.positional;
  if (paths.empty()) {
    const SettingsReadResult read =
        ReadSettings(args.Value("--dir").value_or(args.Value("-d").value_or("")), ProgramPath());
    const std::string& directory = read.settings.bankDirectory;
    paths.push_back(directory.empty() ? "." : directory);
  }
  std::vector<LeftOutBank> leftOut;
  // Banks left out are reported, but the library keeps whatever could be read; the result only
  // tells whether every named bank was read.
  const bool allNamedRead = AddBankPaths(library, paths, leftOut);
  for (const LeftOutBank& bank : leftOut) io.err << "pkeeper: left out: " << bank.reason << "\n";
  return allNamedRead;
}

// A pick of `build`: BANK:POS, the bank's path up to the last colon.
struct Pick {
  std::string bank;
  int position = 0;
};

// The last colon splits the pick, so a path with colons keeps them: "a:b.PKB:12" gives bank
// "a:b.PKB" and position 12. A colon at the start leaves no bank and is refused.
std::optional<Pick> ParsePick(const std::string& word) {
  const std::size_t colon = word.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  const std::optional<int> position = ParsePosition(word.substr(colon + 1));
  if (!position) return std::nullopt;
  return Pick{word.substr(0, colon), *position};
}

// The preset of the library at the bank's position, or null.
const LibraryPreset* PresetAt(const Library& library, const std::string& bank, int position) {
  for (const LibraryPreset& preset : library.presets) {
    if (library.banks[preset.bank].path == bank && preset.position == position) return &preset;
  }
  return nullptr;
}

}  // namespace

CliOutcome RunFind(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {"-d", "--dir"}, {"--json"});
  if (args.help) {
    io.out << CommandHelp("find");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "find", args.error);
  if (args.positional.empty()) return UsageError(io, "find", "expects a pattern");
  // The first positional word is the pattern; the words after it name the banks.
  CliArgs banks = args;
  banks.positional.erase(banks.positional.begin());
  Library library;
  const bool allRead = ReadLibrary(io, banks, library);
  const std::vector<std::size_t> found = FindPresets(library, args.positional.front());
  for (const std::size_t index : found) {
    PrintPreset(io, library, library.presets[index], args.Flag("--json"));
    io.out << "\n";
  }
  // Status 1 when nothing matched or a named bank could not be read, even if matches were printed.
  return {found.empty() || !allRead ? 1 : 0};
}

CliOutcome RunDupes(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {"-d", "--dir"}, {"--json"});
  if (args.help) {
    io.out << CommandHelp("dupes");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "dupes", args.error);
  Library library;
  const bool allRead = ReadLibrary(io, args, library);
  const bool json = args.Flag("--json");
  for (const std::vector<std::size_t>& group : SameSoundGroups(library)) {
    if (json) {
      io.out << "{\"size\":" << group.size() << ",\"presets\":[";
    } else {
      io.out << group.size() << " presets with the same sound:\n";
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
      // In JSON the presets of a group are comma-separated; as text each is indented by two blanks
      // on its own line.
      io.out << (json ? (i == 0 ? "" : ",") : "  ");
      PrintPreset(io, library, library.presets[group[i]], json);
      if (!json) io.out << "\n";
    }
    if (json) io.out << "]}\n";
  }
  // Finding no groups is not a failure; only an unread bank gives 1.
  return {allRead ? 0 : 1};
}

CliOutcome RunBuild(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {"-o", "--output"}, {"--json"});
  if (args.help) {
    io.out << CommandHelp("build");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "build", args.error);
  const auto output = args.Value("-o") ? args.Value("-o") : args.Value("--output");
  if (args.positional.empty() || !output || output->empty()) {
    return UsageError(io, "build", "expects -o FILE and at least one BANK:POS");
  }
  std::vector<Pick> picks;
  // Every word is checked before any bank is read, so one malformed pick is a usage error with
  // nothing read.
  for (const std::string& word : args.positional) {
    const std::optional<Pick> pick = ParsePick(word);
    if (!pick) return UsageError(io, "build", "'" + word + "' is not BANK:POS");
    picks.push_back(*pick);
  }

  // Each bank is read once, however many picks it gives.
  Library library;
  std::map<std::string, bool> read;
  std::vector<LeftOutBank> leftOut;
  for (const Pick& pick : picks) {
    // The map remembers each bank's result, success or failure, so each bank is read only once. A
    // failed bank stops the command at the first pick that names it, with the reason AddBankFile
    // just added.
    if (read.count(pick.bank) == 0) read[pick.bank] = AddBankFile(library, pick.bank, leftOut);
    if (!read[pick.bank]) return Failure(io, leftOut.back().reason);
  }
  std::vector<const LibraryPreset*> chosen;
  std::vector<std::string_view> dumps;
  for (const Pick& pick : picks) {
    const LibraryPreset* preset = PresetAt(library, pick.bank, pick.position);
    if (preset == nullptr) {
      return Failure(io,
                     pick.bank + ": no preset dump at position " + std::to_string(pick.position));
    }
    chosen.push_back(preset);
    // The dumps are views into the library, which stays alive until the bank has been built.
    dumps.push_back(library.Dump(*preset));
  }
  std::string error;
  // The bank is written before anything is printed, so a failed write prints no list.
  if (!WriteFileAtomically(*output, BuildBank(dumps), error)) return Failure(io, error);

  const bool json = args.Flag("--json");
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const LibraryPreset& preset = *chosen[i];
    if (json) {
      io.out << "{\"position\":" << i + 1 << ",\"from\":";
      PrintPreset(io, library, preset, true);
      io.out << "}\n";
    } else {
      char position[32];
      // The position is right-aligned in 4 columns and followed by two blanks: "   1  ".
      std::snprintf(position, sizeof position, "%4zu  ", i + 1);
      io.out << position;
      PrintPreset(io, library, preset, false);
      io.out << "\n";
    }
  }
  return {};
}

}  // namespace pk
