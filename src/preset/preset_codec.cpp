/*
 * Converts between 265-byte dumps in a bank file and 530-character hexadecimal records held in two
 * PresetState slots, and between record fields and their values. Reads go through ReadDump, which
 * zero-fills, so a partial dump still yields a name and a number. A write turns the slot's record
 * back into bytes and sets bankWritten only after WriteAt succeeds. Slots other than 0 and 1 are
 * ignored on reads and make writes fail.
 */
#include "preset/preset_codec.h"

#include <limits>

#include "base/hex.h"
#include "preset/dump_layout.h"

namespace pk {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Parameter values above this are read as negative ones.
constexpr int kHighestPositiveParam = 256;

int Code(char c) {
  return static_cast<unsigned char>(c);
}

// firstByte is 1-based, so DumpText(dump, 6, 2) views 0-based bytes 5 and 6, the preset number.
std::string_view DumpText(const DumpBytes& dump, int firstByte, int count) {
  return {reinterpret_cast<const char*>(dump.data()) + (firstByte - 1),
          static_cast<std::size_t>(count)};
}

bool ValidSlot(int slot) {
  return slot == 0 || slot == 1;
}

// Reads the dump into a zero-filled buffer and fills in name, number and the real count.
DumpRead ReadDump(BankFile& file, std::int64_t dumpNumber, DumpBytes& dump) {
  // Zeroing first makes the bytes past a short read, or the whole dump when the number has no
  // offset, read as 0 while bytesRead stays below kDumpSize.
  dump.fill(0);
  DumpRead read;
  const std::int64_t offset = DumpOffset(dumpNumber);
  if (offset >= 0) read.bytesRead = static_cast<int>(file.ReadAt(offset, dump));
  read.numberText = PresetNumberText(DumpText(dump, 6, 2));
  read.name = NameFromDump(DumpText(dump, 8, 24));
  return read;
}

}  // namespace

std::int64_t DumpOffset(std::int64_t dumpNumber) {
  // The upper bound keeps (dumpNumber - 1) * 265 from overflowing int64; dump 2 gives 265.
  if (dumpNumber < 1 || dumpNumber > std::numeric_limits<std::int64_t>::max() / kDumpSize) {
    return -1;
  }
  return (dumpNumber - 1) * kDumpSize;
}

std::string RecordFromDump(const DumpBytes& dump) {
  return BytesToHex(DumpText(dump, 1, kDumpSize));
}

DumpBytes DumpFromRecord(std::string_view record) {
  DumpBytes dump{};
  // A record shorter than kRecordSize gives fewer bytes, and the rest of the dump stays 0.
  const std::string bytes = HexToBytes(record.substr(0, kRecordSize));
  for (std::size_t i = 0; i < dump.size() && i < bytes.size(); ++i) {
    dump[i] = static_cast<std::uint8_t>(bytes[i]);
  }
  return dump;
}

std::string WithRightChecksum(std::string_view stored, std::string_view edited) {
  DumpBytes dump = DumpFromRecord(edited);
  KeepChecksumRight(DumpFromRecord(stored), dump);
  return RecordFromDump(dump);
}

DumpRead ReadPresetDump(BankFile& file, std::int64_t dumpNumber, PresetState& presets, int slot) {
  DumpBytes dump;
  DumpRead read = ReadDump(file, dumpNumber, dump);
  if (ValidSlot(slot)) presets.presetRecords[static_cast<std::size_t>(slot)] = RecordFromDump(dump);
  return read;
}

DumpRead ReadPresetName(BankFile& file, std::int64_t dumpNumber, PresetState& presets, int slot) {
  DumpBytes dump;
  DumpRead read = ReadDump(file, dumpNumber, dump);
  if (ValidSlot(slot)) {
    std::string& record = presets.presetRecords[static_cast<std::size_t>(slot)];
    // A slot that does not hold a whole record is first set to a blank one, so only the Name field
    // comes from the file.
    if (record.size() != kRecordSize) record = BlankRecord();
    const FieldLayout& name = LayoutOf(Field::Name);
    // The name field's offset and width are halved to get dump bytes, and 1 is added because
    // DumpText takes a 1-based start.
    SetFieldText(record, Field::Name,
                 BytesToHex(DumpText(dump, name.offset / 2 + 1, name.width / 2)));
  }
  return read;
}

bool WritePresetDump(BankFile& file, std::int64_t dumpNumber, PresetState& presets, int slot) {
  const std::int64_t offset = DumpOffset(dumpNumber);
  if (!ValidSlot(slot) || offset < 0) return false;
  const std::string& record = presets.presetRecords[static_cast<std::size_t>(slot)];
  if (record.size() != kRecordSize) return false;
  const DumpBytes dump = DumpFromRecord(record);
  if (!file.WriteAt(offset, dump)) return false;
  presets.bankWritten = true;
  return true;
}

int PresetChanged(const PresetState& presets, int& result) {
  // The fields tile the record: the whole records differ exactly when a field does.
  result = presets.presetRecords[0] != presets.presetRecords[1] ? 1 : 0;
  return result;
}

int PresetChanged(const PresetState& presets) {
  int result = 0;
  return PresetChanged(presets, result);
}

std::string NameFromDump(std::string_view nameBytes) {
  std::string name;
  for (std::size_t i = 0; i < nameBytes.size(); i += 2) name += nameBytes[i];
  return name;
}

std::string PresetNumberText(std::string_view numberBytes) {
  const int lo = numberBytes.empty() ? 0 : Code(numberBytes.front());
  const int hi = numberBytes.empty() ? 0 : Code(numberBytes.back());
  // Bytes 05 01 give 1 * 128 + 5 + 1 = 134, padded to " 134".
  std::string digits = std::to_string(hi * 128 + lo + 1);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
  return digits;
}

std::string BytesToHex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    hex += kHexDigits[Code(c) >> 4];
    hex += kHexDigits[Code(c) & 0x0F];
  }
  return hex;
}

std::string HexToBytes(std::string_view hex) {
  std::string bytes;
  bytes.reserve(hex.size() / 2 + 1);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    // At an odd-length end, substr(i, 2) takes the single last digit, so no character past the end
    // is read.
    bytes += static_cast<char>(HexDigitsOrZero(hex.substr(i, 2)));
  }
  return bytes;
}

int ParamValue(std::string_view field) {
  const int lo = HexDigitsOrZero(field.substr(0, 2));
  const int hi =
      field.size() >= 2 ? HexDigitsOrZero(field.substr(field.size() - 2)) : HexDigitsOrZero(field);
  // "7F7F" gives 127 + 127 * 128 = 16383, above 256, so it is read as 16383 - 16384 = -1; "0001"
  // gives 128.
  const int word = lo + hi * 128;
  return word > kHighestPositiveParam ? word - kParamWordSpan : word;
}

std::string ParamText(int value) {
  // The mask keeps 14 bits in two's complement: -1 becomes 16383, which splits into 7F and 7F.
  const int word = value & (kParamWordSpan - 1);
  return BytesToHex(std::string{static_cast<char>(word & 0x7F), static_cast<char>(word >> 7)});
}

int SampleNumber(std::string_view instrument) {
  // The low byte loses its top bit; "050B" gives 5 + 128 = 133, while "050A" gives 5.
  const int lo = HexDigitsOrZero(instrument.substr(0, 2)) & 0x7F;
  const int hi = instrument.size() >= 4 ? HexDigitsOrZero(instrument.substr(2, 2)) : 0;
  return lo + (hi == 0x0B ? 128 : 0);
}

}  // namespace pk
