/*
 * Parses the interactive program's command line into options, or into an exit status with a
 * message for help, version or a usage error. A Parser walks the words after the program name with
 * an ArgumentWalk and sends each one to Word, LongOption or ShortOptions. Those resolve the option
 * against the kOptions table and pass it to Apply, which either fills in result_.options or calls
 * Exit. Fail reports errors in the style of getopt with status 2, and the loop checks
 * result_.exitStatus before each word. ParseCommandLine makes a fresh Parser for each call;
 * HelpText and VersionText give the texts that help and version print.
 */
#include "app/command_line.h"

#include <array>
#include <span>
#include <string_view>

#include "base/text.h"
#include "cli/argument_walk.h"
#include "cli/cli.h"
#include "version.h"

namespace pk {
namespace {

enum class Option { kHelp, kVersion, kDir, kMono, kBright, kMidiOut, kMidiIn, kListMidi };

struct OptionInfo {
  // No two entries share a short letter, so a single letter finds at most one entry.
  char shortName;  // 0: long form only
  std::string_view longName;
  bool takesArgument;
  Option which;
};

// Long names may be given as any prefix that matches only one entry, so each new name has to keep
// the existing prefixes apart.
constexpr std::array<OptionInfo, 8> kOptions{{
    {'h', "help", false, Option::kHelp},
    {0, "version", false, Option::kVersion},
    {'d', "dir", true, Option::kDir},
    {0, "mono", false, Option::kMono},
    {0, "bright", false, Option::kBright},
    {0, "midi-out", true, Option::kMidiOut},
    {0, "midi-in", true, Option::kMidiIn},
    {0, "list-midi", false, Option::kListMidi},
}};

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path that ends in '/' leaves an empty name, which falls back to "pkeeper" just as an empty
  // argument list does.
  return name.empty() ? std::string("pkeeper") : name;
}

// The old screen words: "V=" followed by M (monochrome) and/or B (bright), any case.
bool IsColourWord(std::string_view word) {
  // A size of 3 or 4 allows one or two letters after "V=": "v=mb" passes, "V=" and "V=MBM" fail,
  // and "V=MM" passes because repeats are not checked.
  if (word.size() < 3 || word.size() > 4 || UpperAscii(word[0]) != 'V' || word[1] != '=')
    return false;
  for (const char c : word.substr(2)) {
    if (UpperAscii(c) != 'M' && UpperAscii(c) != 'B') return false;
  }
  return true;
}

// Walks the arguments; the first help, version or error ends the walk.
class Parser {
 public:
  // Element 0 is the program name and is skipped; it is used only for the name shown in messages.
  explicit Parser(const std::vector<std::string>& args)
      : walk_(args.empty() ? std::span<const std::string>() : std::span(args).subspan(1)),
        program_(BaseName(args.empty() ? std::string() : args[0])) {}

  CommandLineResult Run() {
    while (!result_.exitStatus && walk_.Next()) {
      const std::string& arg = walk_.Word();
      if (!walk_.IsOption()) {
        Word(arg);
      } else if (arg.starts_with("--")) {
        // The two dashes are cut here; the name and any attached value come from the walk, not
        // from this text.
        LongOption(std::string_view(arg).substr(2));
      } else {
        ShortOptions(std::string_view(arg).substr(1));
      }
    }
    return result_;
  }

 private:
  void Word(const std::string& word) {
    // Any word that is not an option must be a screen word; everything else is a usage error.
    if (!IsColourWord(word)) return Fail("unexpected argument '" + word + "'");
    ColourChoice& colours = result_.options.colours;
    for (const char c : word.substr(2))
      (UpperAscii(c) == 'M' ? colours.mono : colours.bright) = true;
  }

  void LongOption(std::string_view text) {
    // name has any attached value removed, while text is the whole word after the dashes, so
    // "--=x" reports "--=x" as unrecognized.
    const std::string_view name = walk_.Name().substr(2);
    const auto attached = walk_.AttachedValue();
    const OptionInfo* found = nullptr;
    std::string candidates;
    if (name.empty()) return Fail("unrecognized option '--" + std::string(text) + "'");
    for (const auto& option : kOptions) {
      // An exact name wins even when other names start with it, and it clears any prefixes already
      // collected.
      if (option.longName == name) {
        found = &option;
        candidates.clear();
        break;
      }
      // found keeps the first prefix match; the candidate list decides whether that match is
      // unique.
      if (option.longName.starts_with(name)) {
        candidates += " '--" + std::string(option.longName) + "'";
        found = found == nullptr ? &option : found;
      }
    }
    if (found == nullptr) return Fail("unrecognized option '--" + std::string(name) + "'");
    // "' '" appears only where two quoted candidates meet, so it means two or more prefix matches:
    // "--midi" lists '--midi-out' and '--midi-in', while "--b" finds only '--bright'.
    if (candidates.find("' '") != std::string::npos) {
      return Fail("option '--" + std::string(name) + "' is ambiguous; possibilities:" + candidates);
    }
    const std::string shown = "'--" + std::string(found->longName) + "'";
    if (attached) {
      if (!found->takesArgument) return Fail("option " + shown + " doesn't allow an argument");
      return Apply(*found, std::string(*attached), shown);
    }
    // A flag with no attached value is applied at once; only options that take an argument consume
    // the next word.
    if (!found->takesArgument) return Apply(*found, {}, shown);
    const auto following = walk_.TakeFollowing();
    if (!following) return Fail("option " + shown + " requires an argument");
    Apply(*found, *following, shown);
  }

  void ShortOptions(std::string_view cluster) {
    for (std::size_t i = 0; i < cluster.size() && !result_.exitStatus; ++i) {
      const OptionInfo* found = nullptr;
      for (const auto& option : kOptions) {
        // There is no break, but the letters are unique, so at most one entry matches.
        if (option.shortName != 0 && option.shortName == cluster[i]) found = &option;
      }
      if (found == nullptr) return Fail(std::string("invalid option -- '") + cluster[i] + "'");
      const std::string shown = std::string("'-") + cluster[i] + "'";
      if (!found->takesArgument) {
        // Options without an argument apply and the scan moves on, so "-h" acts within a cluster.
        Apply(*found, {}, shown);
      } else if (i + 1 < cluster.size()) {
        // The rest of the cluster is the argument, so "-dfoo" sets the directory to "foo" and ends
        // the cluster.
        return Apply(*found, std::string(cluster.substr(i + 1)), shown);
      } else if (const auto following = walk_.TakeFollowing()) {
        return Apply(*found, *following, shown);
      } else {
        return Fail(std::string("option requires an argument -- '") + cluster[i] + "'");
      }
    }
  }

  void Apply(const OptionInfo& found, const std::string& argument, const std::string& shown) {
    // Catches "--dir=", "-d ''" and an empty following word alike, since all of them reach here as
    // an empty string.
    if (found.takesArgument && argument.empty()) {
      return Fail("option " + shown + " requires a non-empty argument");
    }
    switch (found.which) {
      case Option::kHelp:
        return Exit(0, HelpText(program_));
      case Option::kVersion:
        return Exit(0, VersionText());
      case Option::kDir:
        result_.options.directory = argument;
        return;
      case Option::kMono:
        result_.options.colours.mono = true;
        return;
      case Option::kBright:
        result_.options.colours.bright = true;
        return;
      case Option::kMidiOut:
        result_.options.midiOut = argument;
        return;
      case Option::kMidiIn:
        result_.options.midiIn = argument;
        return;
      case Option::kListMidi:
        result_.options.listMidi = true;
        return;
    }
  }

  void Fail(const std::string& what) {
    // Usage errors always end with status 2 and a hint naming the program as it was invoked.
    Exit(2, program_ + ": " + what + "\nTry '" + program_ + " --help' for more information.\n");
  }

  void Exit(int status, std::string message) {
    result_.exitStatus = status;
    result_.message = std::move(message);
  }

  ArgumentWalk walk_;
  const std::string program_;
  CommandLineResult result_;
};

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  // A Parser is used once, because its walk and result_ are consumed by Run.
  return Parser(args).Run();
}

std::string HelpText(const std::string& programName) {
  return "Usage: " + programName +
         " [OPTION]...\n"
         "Edit, audition and send the preset banks of a wavetable MIDI board.\n"
         "\n"
         "  -d, --dir=DIR        keep the settings file PKEEPER.CFG in DIR\n"
         "      --mono           use the monochrome colour scheme (also V=M)\n"
         "      --bright         use bright colours (also V=B)\n"
         "      --midi-out=NAME  send MIDI to the output port NAME (alsa:NAME, jack:NAME,\n"
         "                       file:PATH); wins over the settings file\n"
         "      --midi-in=NAME   receive banks from the input port NAME (same forms);\n"
         "                       wins over the settings file\n"
         "      --list-midi      list the MIDI output and input ports and exit\n"
         "  -h, --help           show this help and exit\n"
         "      --version        show the version and exit\n"
         "\n"
         "Without --dir the settings file is read from the program's own directory when\n"
         "a PKEEPER.CFG lies there, else from $XDG_CONFIG_HOME/patchkeeper/\n"
         "(~/.config/patchkeeper/ when XDG_CONFIG_HOME is not set).\n"
         "\n" +
         CliCommandsHelp();
}

std::string VersionText() {
  return "pkeeper (Patchkeeper) " + std::string(kVersion) + "\n";
}

}  // namespace pk
