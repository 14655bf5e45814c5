/*
 * Edits whole preset dumps of a bank, in memory and in the bank file. Pasting keeps the replaced
 * dump's number bytes. Swapping exchanges two dumps, gives the number bytes back to their
 * positions and rewrites every link in the bank that named either position. Link values are two
 * 7-bit bytes at a parameter offset, and KeepChecksumRight is given each dump before and after
 * relinking. SwapPresetsInFile reads all whole dumps, swaps them in memory, writes only the dumps
 * that differ, and after a failed write puts back the ones it wrote while keeping the failure's
 * errno.
 */
#include "editor/bank_edits.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <span>

#include "preset/dump_layout.h"

namespace pk {
namespace {

constexpr std::size_t kNumberLow = kDumpNumberAt;
constexpr std::size_t kNumberHigh = kDumpNumberAt + 1;
constexpr int kFirstLinkParameter = 12;

// Each parameter takes two bytes after kDumpParamsAt, and link 1 is parameter 12, so link 2 starts
// at kDumpParamsAt + 2 * 13 = kDumpParamsAt + 26.
std::size_t LinkOffset(int link) {
  return kDumpParamsAt + static_cast<std::size_t>(2 * (kFirstLinkParameter + link - 1));
}

// Positions run from 1 to dumps.size(); 0, negatives and positions past the end are rejected.
bool Valid(const std::vector<DumpBytes>& dumps, int position) {
  return position >= 1 && static_cast<std::size_t>(position) <= dumps.size();
}

DumpBytes& At(std::vector<DumpBytes>& dumps, int position) {
  return dumps[static_cast<std::size_t>(position - 1)];
}

}  // namespace

DumpBytes PastedDump(const DumpBytes& copied, const DumpBytes& replaced) {
  DumpBytes pasted = copied;
  pasted[kNumberLow] = replaced[kNumberLow];
  pasted[kNumberHigh] = replaced[kNumberHigh];
  return pasted;
}

// Low byte first: the value is dump[at] + kSevenBits * dump[at + 1].
int LinkValue(const DumpBytes& dump, int link) {
  const std::size_t at = LinkOffset(link);
  return dump[at] + kSevenBits * dump[at + 1];
}

// This is the inverse of LinkValue: value % kSevenBits goes into the low byte and the next seven
// bits into the high byte, and any higher bits are dropped.
void SetLinkValue(DumpBytes& dump, int link, int value) {
  const std::size_t at = LinkOffset(link);
  dump[at] = static_cast<std::uint8_t>(value % kSevenBits);
  dump[at + 1] = static_cast<std::uint8_t>(value / kSevenBits % kSevenBits);
}

void SwapPresets(std::vector<DumpBytes>& dumps, int a, int b) {
  if (!Valid(dumps, a) || !Valid(dumps, b) || a == b) return;
  DumpBytes& first = At(dumps, a);
  DumpBytes& second = At(dumps, b);
  std::swap(first, second);
  // The numbers belong to the positions, not to the presets.
  std::swap(first[kNumberLow], second[kNumberLow]);
  std::swap(first[kNumberHigh], second[kNumberHigh]);
  // Link values are 0-based, so position 3 is named by value 2.
  const int valueOfA = a - 1;
  const int valueOfB = b - 1;
  // Every dump is relinked, the two swapped ones included. Both ifs test the old value, so a link
  // that matched A is not switched back by the second if.
  for (DumpBytes& dump : dumps) {
    // The dump as it stood before relinking, handed to KeepChecksumRight with the relinked dump.
    const DumpBytes unlinked = dump;
    for (int link = 1; link <= kLinkCount; ++link) {
      const int value = LinkValue(dump, link);
      if (value == valueOfA) SetLinkValue(dump, link, valueOfB);
      if (value == valueOfB) SetLinkValue(dump, link, valueOfA);
    }
    KeepChecksumRight(unlinked, dump);
  }
}

// Reads dumps 1, 2, ... until a read returns fewer bytes than a whole dump, so a trailing part
// dump is not included.
std::vector<DumpBytes> ReadDumps(BankFile& file) {
  std::vector<DumpBytes> dumps;
  for (std::int64_t number = 1;; ++number) {
    DumpBytes dump{};
    if (file.ReadAt(DumpOffset(number), dump) != dump.size()) break;
    dumps.push_back(dump);
  }
  return dumps;
}

bool SwapPresetsInFile(BankFile& file, int a, int b) {
  const std::vector<DumpBytes> before = ReadDumps(file);
  std::vector<DumpBytes> after = before;
  SwapPresets(after, a, b);
  std::vector<std::size_t> written;
  for (std::size_t i = 0; i < after.size(); ++i) {
    // Dumps that neither the swap nor the relinking touched are not written.
    if (after[i] == before[i]) continue;
    const auto offset = DumpOffset(static_cast<std::int64_t>(i) + 1);
    if (!file.WriteAt(offset, std::span<const std::uint8_t>(after[i]))) {
      // Half a swap would break the bank's links: undo what was written.
      const int error = errno;
      // The failed dump is rewritten from before first, since its write may have stopped half way;
      // then every dump already written is put back.
      file.WriteAt(offset, std::span<const std::uint8_t>(before[i]));
      for (const std::size_t done : written) {
        file.WriteAt(DumpOffset(static_cast<std::int64_t>(done) + 1),
                     std::span<const std::uint8_t>(before[done]));
      }
      // errno is restored so that the caller sees the failed write's error, not one from the
      // restoring writes.
      errno = error;
      return false;
    }
    written.push_back(i);
  }
  return true;
}

// Example: "  My Piano! " is trimmed to "My Piano!", and its blank and "!" become "_", which gives
// "My_Piano_.syx".
std::string ExportFileName(std::string_view presetName) {
  const auto first = presetName.find_first_not_of(' ');
  // An empty name, or one of only blanks.
  if (first == std::string_view::npos) return "PRESET.syx";
  const auto last = presetName.find_last_not_of(' ');
  std::string name(presetName.substr(first, last - first + 1));
  for (char& c : name) {
    const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
    if (!safe) c = '_';
  }
  return name + ".syx";
}

// Each byte becomes one char of the string, zero bytes included.
std::string DumpText(const DumpBytes& dump) {
  return std::string(dump.begin(), dump.end());
}

}  // namespace pk
