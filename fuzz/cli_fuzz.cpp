// Feeds arbitrary bytes to the bank checker and the command-line views, and checks what
// must hold for any bank: the messages found lie in the bank in order, starting at an F0,
// repairing changes only the checksum bytes found wrong and leaves no wrong checksum and
// no other problem changed, the names shown are printable and the JSON is valid UTF-8,
// and the sub-commands end with status 0 or 1. The input's two halves are also compared.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/bank_check.h"
#include "cli/cli.h"
#include "cli/dump_view.h"
#include "cli/json_text.h"
#include "fuzz_support.h"

namespace {

using pk::fuzz::Require;
using pk::fuzz::ScratchDirectory;

// Names the failed check's line, so that a crash input tells which property broke.
constexpr std::size_t kChecksumAt = 263;

unsigned Byte(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

// Valid UTF-8 without raw control characters, as a JSON text must be.
bool IsJsonText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned lead = Byte(text, i);
    std::size_t more = 0;
    if (lead < 0x20) return false;
    if (lead >= 0xC2 && lead <= 0xDF)
      more = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
      more = 2;
    else if (lead >= 0xF0 && lead <= 0xF4)
      more = 3;
    else if (lead >= 0x80)
      return false;
    if (i + more >= text.size()) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      if ((Byte(text, i + k) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

bool IsPrintable(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Byte(text, i) < 0x20 || Byte(text, i) >= 0x7F) return false;
  }
  return true;
}

int ChecksumProblems(const pk::BankReport& report) {
  int count = 0;
  for (const pk::DumpReport& dump : report.dumps) {
    for (const pk::DumpProblem& problem : dump.problems) {
      if (problem.checksumShouldBe >= 0) ++count;
    }
  }
  return count;
}

void CheckReport(std::string_view bank, const pk::BankReport& report) {
  std::size_t next = 0;
  int position = 0;
  for (const pk::DumpReport& dump : report.dumps) {
    Require(dump.position == ++position);
    Require(dump.offset >= next && dump.offset < bank.size() && !dump.bytes.empty());
    Require(dump.bytes.data() == bank.data() + dump.offset);
    Require(dump.offset + dump.bytes.size() <= bank.size());
    Require(Byte(dump.bytes, 0) == 0xF0);
    Require(dump.ended ==
            (dump.bytes.size() > 1 && Byte(dump.bytes, dump.bytes.size() - 1) == 0xF7));
    Require(!dump.readable || dump.bytes.size() == 265);
    next = dump.offset + dump.bytes.size();
  }
  Require(report.Errors() + report.Warnings() >= 0);
  Require(report.HasErrors() || !pk::ReadableDumps(report).empty());
}

void CheckRepair(std::string_view bank, const pk::BankReport& report) {
  int fixed = -1;
  const std::string repaired = pk::FixChecksums(bank, report, fixed);
  Require(repaired.size() == bank.size());
  Require(fixed == ChecksumProblems(report));
  std::vector<bool> checksumByte(bank.size());
  for (const pk::DumpReport& dump : report.dumps) {
    if (dump.readable) checksumByte[dump.offset + kChecksumAt] = true;
  }
  for (std::size_t i = 0; i < bank.size(); ++i) {
    Require(repaired[i] == bank[i] || checksumByte[i]);
  }
  const pk::BankReport again = pk::CheckBank(repaired);
  Require(again.dumps.size() == report.dumps.size());
  Require(ChecksumProblems(again) == 0);
  Require(again.Errors() == report.Errors() - fixed && again.Warnings() == report.Warnings());
}

void CheckViews(const pk::BankReport& report) {
  for (const pk::DumpReport* dump : pk::ReadableDumps(report)) {
    const pk::DumpView view = pk::ViewDump(dump->bytes);
    Require(view.name.size() == 12);
    // Bytes with the top bit set are reported, not masked: the number may reach past 16383.
    Require(view.presetNumber >= 0 && view.presetNumber < 256 * 129);
    for (const std::string* text : {&view.name, &view.layer1, &view.layer2}) {
      Require(IsJsonText(pk::JsonString(*text)));
      Require(IsPrintable(pk::Printable(*text)) && pk::Printable(*text).size() == text->size());
    }
  }
}

std::string WriteBank(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchDirectory() + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Runs a sub-command; gives what it wrote on its result stream.
std::string Run(const std::vector<std::string>& words) {
  std::ostringstream out;
  std::ostringstream err;
  std::vector<std::string> args{"pkeeper"};
  args.insert(args.end(), words.begin(), words.end());
  const pk::CliOutcome outcome = pk::RunCli(args, {out, err, false});
  Require(outcome.signal == 0 && (outcome.status == 0 || outcome.status == 1));
  return out.str();
}

void CheckCommands(std::string_view bank) {
  const std::string left = WriteBank("A.PBK", bank.substr(0, bank.size() / 2));
  const std::string right = WriteBank("B.PBK", bank.substr(bank.size() / 2));
  const std::string whole = WriteBank("BANK.PBK", bank);
  Run({"list", whole});
  Run({"check", whole});
  for (const std::string& json :
       {Run({"list", "--json", whole}), Run({"check", "--json", whole})}) {
    std::istringstream lines(json);
    for (std::string line; std::getline(lines, line);) Require(IsJsonText(line));
  }
  Run({"diff", left, right});
  Run({"diff", whole, whole});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bank(reinterpret_cast<const char*>(data), size);
  const pk::BankReport report = pk::CheckBank(bank);
  CheckReport(bank, report);
  CheckRepair(bank, report);
  CheckViews(report);
  CheckCommands(bank);
  return 0;
}
