#include "preset/bank_scan.h"

#include "preset/preset_codec.h"

namespace pk {

bool IsPresetDump(std::span<const std::uint8_t> bytes) {
  return bytes.size() == static_cast<std::size_t>(kDumpSize) && bytes[0] == 0xF0 &&
         bytes[1] == 0x18 && bytes[2] == 0x04 && bytes[3] < 0x80 && bytes[4] == 0x01 &&
         bytes[kDumpSize - 1] == 0xF7;
}

BankContents ScanBank(BankFile& file) {
  BankContents contents;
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
