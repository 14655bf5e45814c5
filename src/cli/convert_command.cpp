/*
 * Converts one bank file into a converted bank and a name file in an output directory. RunConvert
 * parses the words, reads the bank, refuses it when no readable preset dump is found, and converts
 * it under the bank's base name. It then checks that neither output file is the input, and writes
 * both files atomically. Blocks the converter leaves out are reported one per line. They make the
 * status 1 even though both files were written.
 */
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/bank_check.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "platform/file_system.h"
#include "preset/proteus_convert.h"

namespace pk {

CliOutcome RunConvert(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {"-o", "--output"}, {});
  if (args.help) {
    io.out << CommandHelp("convert");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "convert", args.error);
  if (args.positional.size() != 1) return UsageError(io, "convert", "expects one bank file");
  const std::string& path = args.positional[0];
  if (path == "-")
    return UsageError(io, "convert", "expects a bank file; its name names the output");
  // -o wins over --output; with neither, the current directory is used.
  std::string directory = args.Value("-o").value_or(args.Value("--output").value_or("."));
  if (directory.empty()) return UsageError(io, "convert", "-o wants a directory");
  // The slash lets the directory and the base name join into a path: "out" and base "A" give
  // "out/A.PKB".
  if (directory.back() != '/') directory += '/';

  std::string input;
  if (!ReadBank(io, path, input)) return {1};
  // The file name is everything after the last slash, so "banks/A.SYX" gives "A.SYX", whose base
  // name names both outputs.
  const std::size_t slash = path.rfind('/');
  const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string base(BankBaseName(fileName));
  // A foreign SysEx file may still start a 265-byte block with F0; it is no bank.
  if (ReadableDumps(CheckBank(input)).empty()) {
    return Failure(io, path + ": holds no preset dump to convert");
  }
  const ConvertedBank converted = ConvertProteusBytes(input, base);

  const std::string bankName = directory + base + ".PKB";
  const std::string nameFileName = directory + base + ".INI";
  // Both outputs are checked before either is written, so a clash leaves every file as it was.
  for (const std::string& output : {bankName, nameFileName}) {
    std::error_code ec;
    // With an error code, equivalent gives false when an output does not exist yet, so a fresh
    // output passes this check.
    if (std::filesystem::equivalent(path, output, ec)) {
      return Failure(io, path + ": the converted bank would replace it; give another -o DIR");
    }
  }
  std::string error;
  // The bank is written before the name file; if the second write fails, the bank already written
  // stays.
  if (!WriteFileAtomically(bankName, converted.bank, error)) return Failure(io, error);
  if (!WriteFileAtomically(nameFileName, converted.nameFile, error)) return Failure(io, error);
  for (const std::string& block : converted.leftOut) {
    io.err << "pkeeper: " << Escaped(path) << ": " << block << "; left out\n";
  }
  io.err << "pkeeper: " << Escaped(path) << ": " << converted.presets
         << " preset(s) converted into " << Escaped(bankName) << " and " << Escaped(nameFileName)
         << "\n";
  // Leaving blocks out counts as a failure, so a script sees status 1 although both files exist.
  if (!converted.leftOut.empty()) {
    return Failure(
        io, path + ": " + std::to_string(converted.leftOut.size()) + " damaged block(s) left out");
  }
  return {};
}

}  // namespace pk
