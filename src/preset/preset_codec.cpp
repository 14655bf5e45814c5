#include "preset/preset_codec.h"

#include <limits>

#include "config/hex.h"
#include "midi/midi_out.h"

namespace pk {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A pair of digits as a byte; a pair with a non-digit in it is 0.
int PairValue(std::string_view pair) {
  int value = 0;
  for (char c : pair) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return 0;
    value = value * 16 + digit;
  }
  return value;
}

int Code(char c) {
  return static_cast<unsigned char>(c);
}

std::string_view DumpText(const DumpBytes& dump, int firstByte, int count) {
  return {reinterpret_cast<const char*>(dump.data()) + (firstByte - 1),
          static_cast<std::size_t>(count)};
}

bool ValidSlot(int slot) {
  return slot == 0 || slot == 1;
}

// Reads dump k into a zero-filled buffer and fills in name, number and the real count.
DumpRead ReadDump(BankFile& file, std::int64_t k, DumpBytes& dump) {
  dump.fill(0);
  DumpRead read;
  const std::int64_t offset = DumpOffset(k);
  if (offset >= 0) read.bytesRead = static_cast<int>(file.ReadAt(offset, dump));
  read.numberText = PresetNumberText(DumpText(dump, 6, 2));
  read.name = NameFromDump(DumpText(dump, 8, 24));
  return read;
}

}  // namespace

std::int64_t DumpOffset(std::int64_t k) {
  if (k < 1 || k > std::numeric_limits<std::int64_t>::max() / kDumpSize) return -1;
  return (k - 1) * kDumpSize;
}

std::string RecordFromDump(const DumpBytes& dump) {
  return BytesToHex(DumpText(dump, 1, kDumpSize));
}

DumpBytes DumpFromRecord(std::string_view record) {
  DumpBytes dump{};
  const std::string bytes = HexToBytes(record.substr(0, kRecordSize));
  for (std::size_t i = 0; i < dump.size() && i < bytes.size(); ++i) {
    dump[i] = static_cast<std::uint8_t>(bytes[i]);
  }
  return dump;
}

DumpRead ReadPresetDump(BankFile& file, std::int64_t k, PresetState& presets, int slot) {
  DumpBytes dump;
  DumpRead read = ReadDump(file, k, dump);
  if (ValidSlot(slot)) presets.presetRecords[static_cast<std::size_t>(slot)] = RecordFromDump(dump);
  return read;
}

DumpRead ReadPresetName(BankFile& file, std::int64_t k, PresetState& presets, int slot) {
  DumpBytes dump;
  DumpRead read = ReadDump(file, k, dump);
  if (ValidSlot(slot)) {
    std::string& record = presets.presetRecords[static_cast<std::size_t>(slot)];
    if (record.size() != kRecordSize) record = BlankRecord();
    const FieldSpec& name = SpecOf(Field::Name);
    SetFieldText(record, Field::Name,
                 BytesToHex(DumpText(dump, name.offset / 2 + 1, name.width / 2)));
  }
  return read;
}

bool WritePresetDump(BankFile& file, std::int64_t k, PresetState& presets, int slot) {
  const std::int64_t offset = DumpOffset(k);
  if (!ValidSlot(slot) || offset < 0) return false;
  const std::string& record = presets.presetRecords[static_cast<std::size_t>(slot)];
  if (record.size() != kRecordSize) return false;
  const DumpBytes dump = DumpFromRecord(record);
  if (!file.WriteAt(offset, dump)) return false;
  presets.bankWritten = true;
  return true;
}

void SendPreset(MidiOut& midi, const PresetState& presets, int slot) {
  if (!ValidSlot(slot)) return;
  const std::string& record = presets.presetRecords[static_cast<std::size_t>(slot)];
  // The 79 fields in order are the whole record; handing it over in one piece gives the
  // port the dump as one system-exclusive message.
  midi.SendHexString(record);
}

int PresetChanged(const PresetState& presets, int& result) {
  result = 0;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const auto field = static_cast<Field>(i);
    if (FieldText(presets.presetRecords[0], field) != FieldText(presets.presetRecords[1], field)) {
      result = 1;
    }
  }
  // Records of a wrong length cannot be cut into fields; compare them whole.
  if (presets.presetRecords[0] != presets.presetRecords[1]) result = 1;
  return result;
}

int PresetChanged(const PresetState& presets) {
  int result = 0;
  return PresetChanged(presets, result);
}

std::string NameFromDump(std::string_view t) {
  std::string name;
  for (std::size_t i = 0; i < t.size(); i += 2) name += t[i];
  return name;
}

std::string PresetNumberText(std::string_view t) {
  const int lo = t.empty() ? 0 : Code(t.front());
  const int hi = t.empty() ? 0 : Code(t.back());
  std::string digits = std::to_string(hi * 128 + lo + 1);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
  return digits;
}

std::string BytesToHex(std::string_view t) {
  std::string hex;
  hex.reserve(t.size() * 2);
  for (char c : t) {
    hex += kHexDigits[Code(c) >> 4];
    hex += kHexDigits[Code(c) & 0x0F];
  }
  return hex;
}

std::string HexToBytes(std::string_view h) {
  std::string bytes;
  bytes.reserve(h.size() / 2 + 1);
  for (std::size_t i = 0; i < h.size(); i += 2) {
    bytes += static_cast<char>(PairValue(h.substr(i, 2)));
  }
  return bytes;
}

int ParamValue(std::string_view f) {
  const int lo = PairValue(f.substr(0, 2));
  const int hi = f.size() >= 2 ? PairValue(f.substr(f.size() - 2)) : PairValue(f);
  const int v = lo + hi * 128;
  return v > 256 ? v - 16384 : v;
}

std::string ParamText(int value) {
  const int word = value & 0x3FFF;
  return BytesToHex(std::string{static_cast<char>(word & 0x7F), static_cast<char>(word >> 7)});
}

int SampleNumber(std::string_view instrument) {
  const int lo = PairValue(instrument.substr(0, 2)) & 0x7F;
  const int hi = instrument.size() >= 4 ? PairValue(instrument.substr(2, 2)) : 0;
  return lo + (hi == 0x0B ? 128 : 0);
}

}  // namespace pk
