#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "preset/bank_file.h"

namespace pk {

// The names of bank files in a directory: banks come from other librarians as .syx files
// too.
inline constexpr std::string_view kBankFileMask = "*.PBK;*.SYX";

// True for 265 bytes that carry a preset dump: F0 18 04, a device number below 80 (hex),
// 01, and F7 last. The bytes between are not looked at.
bool IsPresetDump(std::span<const std::uint8_t> bytes);

// What a file holds, counted in whole 265-byte blocks from its start.
struct BankContents {
  std::int64_t wholeBlocks = 0;
  std::int64_t presetDumps = 0;  // blocks that are preset dumps
};

BankContents ScanBank(BankFile& file);

}  // namespace pk
