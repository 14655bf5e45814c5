/*
 * Checks and repairs preset dump blocks using the offsets from dump_layout.h; each string_view
 * overload views the same bytes and hands them to its span version.
 */
#include "preset/dump_layout.h"

#include <algorithm>

namespace pk {
bool HasDumpHeader(std::span<const std::uint8_t> b) {
  // The size test comes first, so every indexed byte exists.
  return b.size() >= kDumpHeaderBytes && b[0] == kSysExStart && b[1] == 0x18 && b[2] == 0x04 &&
         b[kDumpDeviceAt] < 0x80 && b[4] == 0x01;
}

bool HasDumpHeader(std::string_view bytes) {
  return HasDumpHeader(AsDumpBytes(bytes));
}

DumpFault FindDumpFault(std::span<const std::uint8_t> block) {
  // The checks run in this order and the first failing one is reported, so a short block is
  // WrongLength even when its header is also wrong.
  if (block.size() != kDumpBytes) return DumpFault::WrongLength;
  if (!HasDumpHeader(block)) return DumpFault::WrongHeader;
  if (block[kDumpEndAt] != kSysExEnd) return DumpFault::NoEnd;
  // Bytes 5 to 263: the preset number, the parameters and the checksum byte.
  const auto data = block.subspan(kDumpHeaderBytes, kDumpEndAt - kDumpHeaderBytes);
  if (std::any_of(data.begin(), data.end(), [](std::uint8_t b) { return b >= 0x80; })) {
    return DumpFault::HighByte;
  }
  return DumpFault::None;
}

DumpFault FindDumpFault(std::string_view block) {
  return FindDumpFault(AsDumpBytes(block));
}

std::string_view DumpFaultText(DumpFault fault) {
  switch (fault) {
    case DumpFault::None:
      return "";
    case DumpFault::WrongLength:
      return "is not 265 bytes long";
    case DumpFault::WrongHeader:
      return "has a header other than F0 18 04 <device> 01";
    case DumpFault::NoEnd:
      return "has no F7 at its end";
    case DumpFault::HighByte:
      return "has a data byte with the top bit set";
  }
  return "";
}

std::uint8_t DumpChecksum(std::span<const std::uint8_t> dump) {
  unsigned sum = 0;
  // At most 256 bytes of at most 255 each, so the unsigned sum cannot overflow before the mask.
  for (std::size_t i = kDumpParamsAt; i < kDumpChecksumAt; ++i) sum += dump[i];
  return static_cast<std::uint8_t>(sum & 0x7F);
}

std::uint8_t DumpChecksum(std::string_view dump) {
  return DumpChecksum(AsDumpBytes(dump));
}

void KeepChecksumRight(std::span<const std::uint8_t> before, std::span<std::uint8_t> after) {
  constexpr std::size_t kParamBytes = kDumpChecksumAt - kDumpParamsAt;
  // Only offsets 7 to 262 are compared, so a change to the header or the preset number alone
  // leaves the checksum as it is.
  const bool changed = !std::ranges::equal(before.subspan(kDumpParamsAt, kParamBytes),
                                           after.subspan(kDumpParamsAt, kParamBytes));
  if (changed) after[kDumpChecksumAt] = DumpChecksum(after);
}

}  // namespace pk
