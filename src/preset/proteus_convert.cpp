/*
 * Turns a bank of Proteus preset dumps into a bank for the board plus a matching patch-name file.
 * ConvertProteusBytes walks the input in dump-sized blocks and leaves out each block that
 * FindDumpFault reports on. For every other block it rewrites both instrument parameters, passes
 * the original and changed dump to KeepChecksumRight, and appends the dump and one name line after
 * the file header.
 */
#include "preset/proteus_convert.h"

#include <string>

#include "preset/dump_layout.h"
#include "preset/preset_codec.h"

namespace pk {
namespace {

// 0-based offsets of the parameter bytes in a dump.
constexpr std::size_t kInst1Low = 53;   // Inst1, parameter 23
// Parameter p starts at byte 7 + 2p of a dump, after the five header bytes and the two number
// bytes, so parameter 23 is at 53 and parameter 41 at 89.
constexpr std::size_t kInst2Low = 89;   // Inst2, parameter 41
constexpr char kFirstBankHigh = 0x0A;   // samples 1-127
constexpr char kSecondBankHigh = 0x0B;  // samples 129-255

constexpr std::string_view kLineEnd = "\r\n";

std::string NameFileHeader(std::string_view base) {
  const std::string b(base);
  const std::string lines[] = {
      "[List of Lists]",
      b + "=",
      "",
      "",
      "[" + b + "]",
      "; This section created by Patchkeeper",
      "; by Halyard Works.",
      ";",
      "; Patch names derived from file " + b,
      "",
  };
  std::string text;
  for (const std::string& line : lines) text += line + std::string(kLineEnd);
  return text;
}

}  // namespace

void FixInstrument(char& low, char& high) {
  if (low == 0) return;
  // Only whether the high byte was zero matters: (5, 0) becomes (5, 0A) and (5, 1) becomes (5,
  // 0B).
  high = high == 0 ? kFirstBankHigh : kSecondBankHigh;
}

ConvertedBank ConvertProteusBytes(std::string_view proteusBank, std::string_view baseName) {
  ConvertedBank out;
  out.nameFile = NameFileHeader(baseName);
  std::size_t position = 1;
  // position counts every block, skipped ones included, so the numbers in leftOut match the block
  // numbers of the input bank.
  for (std::size_t at = 0; at < proteusBank.size(); at += kDumpBytes, ++position) {
    const std::string_view block = proteusBank.substr(at, kDumpBytes);
    if (const DumpFault fault = FindDumpFault(block); fault != DumpFault::None) {
      out.leftOut.push_back("position " + std::to_string(position) + " " +
                            std::string(DumpFaultText(fault)));
      continue;
    }
    std::string dump(block);
    FixInstrument(dump[kInst1Low], dump[kInst1Low + 1]);
    FixInstrument(dump[kInst2Low], dump[kInst2Low + 1]);
    KeepChecksumRight(AsDumpBytes(block), AsDumpBytes(dump));
    out.bank += dump;
    // Name lines are numbered from 0 using out.presets before its increment, so the third
    // converted dump gets "2=".
    out.nameFile += std::to_string(out.presets) + "=" +
                    NameFromDump(std::string_view(dump).substr(kDumpNameAt, kDumpNameBytes)) +
                    std::string(kLineEnd);
    ++out.presets;
  }
  return out;
}

std::string_view BankBaseName(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  // Cuts at the last dot only: "A.B.SYX" gives "A.B", and a name with no dot comes back whole.
  return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace pk
