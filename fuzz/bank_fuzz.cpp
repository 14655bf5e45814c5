// Feeds arbitrary bytes to the bank reader and the bank scan as a bank file and to the
// codec as text, and checks what must hold for any input: records are 530 upper-case
// digits of the bytes read, a dump written back is the dump read, the scan counts no more
// dumps than whole blocks, and nothing reads out of bounds.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "preset/bank_file.h"
#include "preset/bank_scan.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "preset/sample_names.h"

namespace {

using pk::fuzz::Require;

// A record is valid when it has exactly kRecordSize characters and every one is a digit or an
// upper-case letter A to F; lower-case hex fails.
bool IsRecord(const std::string& record) {
  return record.size() == static_cast<std::size_t>(pk::kRecordSize) &&
         std::all_of(record.begin(), record.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

pk::BankFile MemoryFile(const std::uint8_t* data, std::size_t size) {
  pk::BankFile file;
  // An in-memory file gives the BankFile a real descriptor without touching the disk; MFD_CLOEXEC
  // keeps it out of any child process.
  const int fd = ::memfd_create("bank", MFD_CLOEXEC);
  Require(fd >= 0);
  // The BankFile is given the descriptor, and nothing in this function closes it.
  file.Adopt(fd);
  // The empty copy passes a null pointer, so the write is skipped when size is zero.
  if (size > 0) Require(file.WriteAt(0, {data, size}));
  return file;
}

void FuzzBank(const std::uint8_t* data, std::size_t size) {
  pk::BankFile bank = MemoryFile(data, size);
  pk::BankFile copy = MemoryFile(nullptr, 0);
  Require(bank.Size() == static_cast<std::int64_t>(size));
  const pk::BankContents contents = pk::ScanBank(bank);
  // Only whole blocks count: a size of two and a half dump sizes gives 2.
  Require(contents.wholeBlocks == static_cast<std::int64_t>(size / pk::kDumpSize));
  Require(contents.presetDumps >= 0 && contents.presetDumps <= contents.wholeBlocks);
  pk::PresetState presets;
  // The loop runs two dumps past the last whole block, so reads at and beyond the end of the file
  // are also checked.
  const std::int64_t lastDump = static_cast<std::int64_t>(size) / pk::kDumpSize + 2;
  for (std::int64_t k = 0; k <= lastDump; ++k) {
    const pk::DumpRead name = pk::ReadPresetName(bank, k, presets, 0);
    const pk::DumpRead read = pk::ReadPresetDump(bank, k, presets, 1);
    // Reading only the name into slot 0 and the full dump into slot 1 must agree on both the bytes
    // read and the name.
    Require(name.bytesRead == read.bytesRead && name.name == read.name);
    Require(read.name.size() == 12 && read.numberText.size() >= 4);
    Require(IsRecord(presets.presetRecords[0]) && IsRecord(presets.presetRecords[1]));

    const std::int64_t offset = pk::DumpOffset(k);
    // A negative offset, or one at or past the end, leaves nothing to read; with the offset 10
    // bytes before the end, available is 10.
    const std::size_t available = offset < 0 || static_cast<std::size_t>(offset) >= size
                                      ? 0
                                      : size - static_cast<std::size_t>(offset);
    const std::size_t real = std::min<std::size_t>(available, pk::kDumpSize);
    Require(read.bytesRead == static_cast<int>(real));
    // The expected dump is zero-filled past what the file holds, so a short read must leave zero
    // bytes in the rest of the record.
    std::string expected(pk::kDumpSize, '\0');
    if (real > 0) std::copy_n(data + offset, real, expected.begin());
    Require(presets.presetRecords[1] == pk::BytesToHex(expected));
    Require(pk::FieldText(presets.presetRecords[0], pk::Field::Name) ==
            pk::FieldText(presets.presetRecords[1], pk::Field::Name));

    // The write-back is only checked for dumps 1 and above; dump 0 is read but never written to
    // the copy.
    if (k >= 1) {
      Require(pk::WritePresetDump(copy, k, presets, 1));
      std::vector<std::uint8_t> back(pk::kDumpSize);
      Require(copy.ReadAt(offset, back) == back.size());
      Require(std::equal(back.begin(), back.end(), expected.begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
    }
    int result = -1;
    // The returned value must equal the one written through result.
    Require(pk::PresetChanged(presets, result) == result);
  }
}

void FuzzText(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string bytes = pk::HexToBytes(text);
  // An odd length still gives a byte for the lone last digit: 5 characters give 3 bytes.
  Require(bytes.size() == (size + 1) / 2);
  Require(pk::HexToBytes(pk::BytesToHex(text)) == text);
  Require(pk::NameFromDump(text).size() == (size + 1) / 2);
  Require(pk::PresetNumberText(text).size() >= 4);
  const int value = pk::ParamValue(text);
  Require(value >= -16383 && value <= 16511);
  const int sample = pk::SampleNumber(text);
  Require(sample >= 0 && sample <= 255);
  const std::string stored = pk::ParamText(value);
  Require(stored.size() == 4 && pk::ParamText(pk::ParamValue(stored)) == stored);

  if (const auto field = pk::FieldByName(text)) Require(pk::LayoutOf(*field).name == text);
  // The input is cut to at most one record, so shorter texts test how FieldText and FieldItem
  // handle a record that is too short.
  std::string record = std::string(text.substr(0, pk::kRecordSize));
  for (std::size_t i = 0; i < pk::kFields.size(); ++i) {
    const auto field = static_cast<pk::Field>(i);
    const std::string_view piece = pk::FieldText(record, field);
    // A field is either wholly present or empty; a partial width is never returned.
    Require(piece.empty() || piece.size() == static_cast<std::size_t>(pk::kFields[i].width));
    // Items run from -1 to two past the count, so indices just outside the range at both ends are
    // also tried.
    for (int item = -1; item <= pk::ItemCount(field) + 1; ++item) {
      const std::string_view cut = pk::FieldItem(record, field, item);
      Require(cut.empty() || cut.size() == pk::kItemWidth);
    }
  }

  if (size >= 2) {
    std::string name = "kept", description = "kept";
    // The first two bytes form a signed little-endian 16-bit number: 01 01 gives 257 and FF FF
    // gives -1.
    const int number = static_cast<std::int16_t>(data[0] | data[1] << 8);
    pk::SampleName(number, name, description);
    // The name is filled in exactly when the number is from 0 to 255; otherwise it keeps its
    // "kept" value.
    Require((number >= 0 && number <= 255) == (name != "kept"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every input is tried both as a bank file and as codec text.
  FuzzBank(data, size);
  FuzzText(data, size);
  return 0;
}
