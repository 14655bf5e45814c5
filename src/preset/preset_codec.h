#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "preset/bank_file.h"
#include "preset/preset_state.h"

namespace pk {

using DumpBytes = std::array<std::uint8_t, kDumpSize>;

// 0-based file offset of a dump by its 1-based number: (number - 1) * 265, in 64-bit so
// that no dump number wraps. Dump numbers below 1 have no place; they give -1.
std::int64_t DumpOffset(std::int64_t dumpNumber);

// What a dump read gives back. A dump that runs past the end of the file is read as far
// as it goes and zero-filled; bytesRead says how many bytes were real.
struct DumpRead {
  std::string name;        // NameFromDump of dump bytes 8-31: 12 characters
  std::string numberText;  // PresetNumberText of dump bytes 6-7
  int bytesRead = 0;
  bool Whole() const { return bytesRead == kDumpSize; }
};

// Pure conversions between the 265 dump bytes and the 530-character record.
std::string RecordFromDump(const DumpBytes& dump);
// Non-hexadecimal digits in the record become 0 bits; the record must be kRecordSize long.
DumpBytes DumpFromRecord(std::string_view record);

// The edited record with its checksum set right when a parameter differs from the stored
// record, else unchanged (a checksum as read stays, wrong or not). Pre: both records are
// kRecordSize long.
std::string WithRightChecksum(std::string_view stored, std::string_view edited);

// The dump of that number in the file into record `slot`, all 79 fields.
DumpRead ReadPresetDump(BankFile& file, std::int64_t dumpNumber, PresetState& presets, int slot);
// The same dump, but only the Name field of record `slot` changes.
DumpRead ReadPresetName(BankFile& file, std::int64_t dumpNumber, PresetState& presets, int slot);
// Record `slot` written as the dump of that number. bankWritten is set only when all 265
// bytes were written; false reports the failure (disk full, read-only file, bad number).
bool WritePresetDump(BankFile& file, std::int64_t dumpNumber, PresetState& presets, int slot);
// 1 when records 0 and 1 differ in any field, else 0; also stored into result.
int PresetChanged(const PresetState& presets, int& result);
int PresetChanged(const PresetState& presets);

// Characters 1, 3, 5, ... (1-based): the name characters of a dump's name bytes.
std::string NameFromDump(std::string_view nameBytes);
// The 1-based preset number of the two number bytes (low first), right-aligned in four
// characters; numbers of five digits keep all of them.
std::string PresetNumberText(std::string_view numberBytes);
// Two upper-case hexadecimal digits per byte, high digit first.
std::string BytesToHex(std::string_view bytes);
// One byte per digit pair. A lone last digit is taken as a value of its own and a pair
// holding a character that is not a hexadecimal digit gives 0; the text is never read
// past its end.
std::string HexToBytes(std::string_view hex);
// A parameter is a 14-bit word of two 7-bit bytes; a negative value v is stored as
// v + kParamWordSpan.
inline constexpr int kParamWordSpan = 1 << 14;

// The signed value of a 4-digit parameter field (low byte digits first): lo + hi * 128,
// less 16384 when above 256.
int ParamValue(std::string_view field);
// The four digits that store a value: v mod 128 and v div 128, negative values as
// v + 16384 (so -1 is "7F7F"). Values outside -8192..8191 are cut to 14 bits.
std::string ParamText(int value);
// The sample number 0-255 of an instrument field (Inst1, Inst2): low byte + 128 when the
// high byte is 0B. Any other high byte (0A, or the 00 of "no sample") counts as 0, so the
// result always names a row of the sample table.
int SampleNumber(std::string_view instrument);

}  // namespace pk
