/*
 * Counts how many 265-byte blocks of a bank file are preset dumps, reading each block in turn at
 * its DumpOffset.
 */
#include "preset/bank_scan.h"

#include "preset/dump_layout.h"
#include "preset/preset_codec.h"

namespace pk {

bool IsPresetDump(std::span<const std::uint8_t> bytes) {
  return bytes.size() == kDumpBytes && HasDumpHeader(bytes) && bytes[kDumpEndAt] == kSysExEnd;
}

BankContents ScanBank(BankFile& file) {
  BankContents contents;
  // Integer division drops a trailing partial block: 600 bytes give 2 blocks.
  contents.wholeBlocks = file.Size() / kDumpSize;
  DumpBytes block;
  for (std::int64_t k = 1; k <= contents.wholeBlocks; ++k) {
    if (file.ReadAt(DumpOffset(k), block) == block.size() && IsPresetDump(block)) {
      ++contents.presetDumps;
    }
  }
  return contents;
}

}  // namespace pk
