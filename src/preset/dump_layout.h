#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pk {

// A preset dump, byte by byte: F0 18 04, device number, 01, preset number (two 7-bit
// bytes, low first), the 128 parameters (two 7-bit bytes each, low first), checksum, F7.
// Every place that reads or writes a dump takes its offsets from here.
inline constexpr int kDumpSize = 265;
inline constexpr std::size_t kDumpBytes = kDumpSize;
inline constexpr std::uint8_t kSysExStart = 0xF0;
inline constexpr std::uint8_t kSysExEnd = 0xF7;
inline constexpr std::size_t kDumpHeaderBytes = 5;  // F0 18 04 <device> 01
inline constexpr std::size_t kDumpDeviceAt = 3;
inline constexpr std::size_t kDumpNumberAt = 5;  // two bytes, low first
inline constexpr std::size_t kDumpParamsAt = 7;  // parameter 0, low byte
// The name's characters are the first parameters, each a character and a 0 byte.
inline constexpr int kNameLength = 12;
inline constexpr std::size_t kDumpNameAt = kDumpParamsAt;
inline constexpr std::size_t kDumpNameBytes = 2 * kNameLength;
inline constexpr std::size_t kDumpChecksumAt = 263;
inline constexpr std::size_t kDumpEndAt = 264;
// The values one 7-bit data byte holds: a number is its low byte + 128 * its high byte.
inline constexpr int kSevenBits = 128;

// A dump held as text (a file's contents) seen as bytes.
inline std::span<const std::uint8_t> AsDumpBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::span<std::uint8_t> AsDumpBytes(std::string& text) {
  return {reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
}

// What keeps a block from being a dump the board can take. The checksum is not among
// them: a wrong one is a dump the board may still be sent (and `check --fix` repairs).
enum class DumpFault {
  None,
  WrongLength,  // not 265 bytes
  WrongHeader,  // not F0 18 04 <device below 80> 01
  NoEnd,        // no F7 as the last byte
  HighByte,     // a byte between header and F7 with the top bit set
};

DumpFault FindDumpFault(std::span<const std::uint8_t> block);
DumpFault FindDumpFault(std::string_view block);
// A sentence fragment for the user: "has no F7 at its end". Empty for None.
std::string_view DumpFaultText(DumpFault fault);

// True for F0 18 04 <device below 80> 01: the start of a preset dump.
bool HasDumpHeader(std::span<const std::uint8_t> bytes);
bool HasDumpHeader(std::string_view bytes);

// The checksum the board expects: the sum of the parameter bytes (offsets 7 to 262)
// modulo 128. Pre: a whole 265-byte block.
std::uint8_t DumpChecksum(std::span<const std::uint8_t> dump);
std::uint8_t DumpChecksum(std::string_view dump);

// After a change to a dump: when a parameter byte differs from `before`, the checksum
// byte of `after` is set right; otherwise it stays as it is, so a dump whose parameters
// were not touched keeps the byte it was read with, wrong or not. Pre: both 265 bytes.
void KeepChecksumRight(std::span<const std::uint8_t> before, std::span<std::uint8_t> after);

}  // namespace pk
