/*
 * Tests the preset codec. It converts two-byte seven-bit fields to numbers and text, and raw bytes
 * to hex records and back. It reads, names, writes and change-checks dumps in a bank file. A dump
 * is read by its position into a slot of PresetState as a hex record, edited field by field with
 * SetFieldText, and written back with WritePresetDump, which sets bankWritten only when the write
 * succeeds. The real fixture banks show that every dump survives a read and a write byte for byte.
 */
#include "preset/preset_codec.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <numeric>

#include "preset/bank_fixture.h"

namespace pk {
namespace {

using test::ProteusFixture;
using test::ReadBytes;
using test::TempBank;

// Builds a string from raw codes, so NULs and bytes above 127 can be given as numbers.
std::string Text(std::initializer_list<int> codes) {
  std::string text;
  for (int c : codes) text += static_cast<char>(c);
  return text;
}

// The hex of count bytes starting at from, which is the form a record holds them in.
std::string HexOf(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count) {
  return BytesToHex(std::string_view(reinterpret_cast<const char*>(bytes.data()) + from, count));
}

TEST(Conversions, ParamValueReadsLowByteFirstAndTurnsNegativeAbove256) {
  // Low byte first, seven bits each: "0102" is 1 + 2 * 128 = 257, which is above 256 and so comes
  // back as 257 - 16384 = -16127; "0002" is 256 and stays positive.
  const std::pair<const char*, int> cases[] = {
      {"0500", 5},      {"0001", 128}, {"0002", 256}, {"7F7F", -1},           {"007F", -128},
      {"0102", -16127}, {"7F00", 127}, {"0000", 0},   {"0a0B", 1418 - 16384},
  };
  for (const auto& [field, value] : cases) EXPECT_EQ(ParamValue(field), value) << field;
}

TEST(Conversions, ParamTextStoresFourteenBitTwosComplement) {
  // Negative values wrap into 14 bits, low byte first: -3 becomes 16384 - 3 = 16381 = 0x7D + 0x7F
  // * 128, written "7D7F".
  const std::pair<int, const char*> cases[] = {
      {0, "0000"},  {5, "0500"},  {127, "7F00"},  {128, "0001"}, {256, "0002"},
      {-1, "7F7F"}, {-3, "7D7F"}, {-128, "007F"}, {-64, "407F"}, {8191, "7F3F"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(ParamText(value), text) << value;
    // Only values up to 256 read back the same, because ParamValue turns larger words negative:
    // "7F3F" from 8191 reads as 8191 - 16384.
    if (value <= 256) {
      EXPECT_EQ(ParamValue(text), value) << text;
    }
  }
}

TEST(Conversions, SampleNumberOfInstrumentFields) {
  // In these cases a second byte of 0B puts the sample 128 higher, so "480B" is 72 + 128 = 200,
  // while "FF0B" still gives 255 and a short or empty word still gives a number.
  const std::pair<const char*, int> cases[] = {
      {"0000", 0},
      {"010A", 1},
      {"050A", 5},
      {"7F0A", 127},
      {"000B", 128},
      {"480B", 200},
      {"7F0B", 255},
      // Words of other boards still give a row of the table.
      {"2D02", 45},
      {"FF0B", 255},
      {"7F", 127},
      {"", 0},
  };
  for (const auto& [word, sample] : cases) EXPECT_EQ(SampleNumber(word), sample) << word;
}

TEST(Conversions, PresetNumberTextIsOneBasedAndRightAligned) {
  // The number bytes are low then high, seven bits each, plus one: {0x0E, 0x4E} is 14 + 78 * 128 +
  // 1 = 9999. The text is padded on the left to four characters and grows past that. {0xFF, 0xFF}
  // shows the bytes are not masked: 255 * 128 + 255 + 1 = 32896.
  const std::pair<std::string, const char*> cases[] = {
      {Text({0x00, 0x00}), "   1"},  {Text({0x7F, 0x00}), " 128"},  {Text({0x00, 0x01}), " 129"},
      {Text({0x3F, 0x00}), "  64"},  {Text({0x0E, 0x4E}), "9999"},  {Text({0x0F, 0x4E}), "10000"},
      {Text({0x7F, 0x7F}), "16384"}, {Text({0xFF, 0xFF}), "32896"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(PresetNumberText(bytes), text) << text;
}

TEST(Conversions, HexAndBytesConvertBothWays) {
  EXPECT_EQ(HexToBytes("F018"), Text({0xF0, 0x18}));
  EXPECT_EQ(BytesToHex(Text({0xF0, 0x18})), "F018");
  std::string all(256, '\0');
  // iota fills in all 256 byte values, so every hex pair is produced and parsed once.
  std::iota(all.begin(), all.end(), '\0');
  const std::string hex = BytesToHex(all);
  EXPECT_EQ(hex.substr(0, 6), "000102");
  // Byte 0xAB sits at index 0xAB, so its two digits start at 2 * 0xAB.
  EXPECT_EQ(hex.substr(2 * 0xAB, 2), "AB");
  EXPECT_EQ(HexToBytes(hex), all);
}

TEST(Conversions, HexToBytesOfTextThatIsNotWholeHexPairs) {
  // In these cases an odd last digit becomes a byte of its own, lower case is read, and any pair
  // holding a non-hex character yields 0 as a whole, as "4G" does.
  const std::pair<const char*, std::string> cases[] = {
      {"", ""},
      {"F", Text({0x0F})},
      {"F01", Text({0xF0, 0x01})},
      {"f7", Text({0xF7})},
      {"ZZ41", Text({0x00, 0x41})},
      {"4G", Text({0x00})},
  };
  for (const auto& [hex, bytes] : cases) EXPECT_EQ(HexToBytes(hex), bytes) << hex;
}

TEST(Conversions, NameFromDumpTakesEveryOtherCharacterUntrimmed) {
  // The characters sit at even offsets, each followed by a zero byte; the seven trailing spaces
  // stay in the name.
  std::string bytes = Text({0x50, 0x00, 0x69, 0x00, 0x61, 0x00, 0x6E, 0x00, 0x6F, 0x00});
  for (int i = 0; i < 7; ++i) bytes += Text({0x20, 0x00});
  EXPECT_EQ(NameFromDump(bytes), "Piano       ");
  // With an odd length the last byte is still taken, and bytes such as 0xE9 pass through
  // unchanged.
  EXPECT_EQ(NameFromDump(Text({0x07, 0x00, 0xE9, 0x7F, 0x41})), Text({0x07, 0xE9, 0x41}));
  EXPECT_EQ(NameFromDump(""), "");
}

TEST(DumpPosition, DumpKStartsAfterKMinusOneWholeDumps) {
  // DumpOffset(k) is (k - 1) * 265, so k = 3 gives 2 * 265 = 530.
  EXPECT_EQ(DumpOffset(1), 0);
  EXPECT_EQ(DumpOffset(2), 265);
  EXPECT_EQ(DumpOffset(3), 530);
  EXPECT_EQ(DumpOffset(4), 795);  // preset number 3 is saved from file position 796 on
  // Far dump numbers must not wrap around in 32 bits.
  EXPECT_EQ(DumpOffset(20'000'000), 19'999'999LL * 265);
  // Dump numbers below 1 have no position and give -1.
  EXPECT_EQ(DumpOffset(0), -1);
  EXPECT_EQ(DumpOffset(-3), -1);
}

// One fixture file, the number of whole dumps in it and the bytes left after them; PrintTo names
// the case by its file in test output.
struct FixtureCase {
  const char* file;
  int dumps;
  int trailingBytes;
  friend void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }
};

class RealBanks : public ::testing::TestWithParam<FixtureCase> {};

// Every whole dump reads into a record of the exact dump digits and writes back byte for
// byte; written into an empty file they rebuild the bank.
TEST_P(RealBanks, EveryDumpRoundTripsByteForByte) {
  const auto original = ReadBytes(ProteusFixture(GetParam().file));
  // The fixture must be exactly that many dumps plus the tail, or the loop would compare the wrong
  // blocks.
  ASSERT_EQ(original.size(),
            static_cast<std::size_t>(GetParam().dumps * kDumpSize + GetParam().trailingBytes));
  TempBank source(original, "SOURCE.PBK");
  TempBank copy({}, "COPY.PBK");
  BankFile in, out;
  ASSERT_TRUE(in.Open(source.Path(), true));
  ASSERT_TRUE(out.Open(copy.Path()));

  PresetState presets;
  for (int k = 1; k <= GetParam().dumps; ++k) {
    const std::size_t at = static_cast<std::size_t>(k - 1) * kDumpSize;
    const DumpRead read = ReadPresetDump(in, k, presets, 0);
    ASSERT_TRUE(read.Whole()) << k;
    const std::string& record = presets.presetRecords[0];
    ASSERT_EQ(record, HexOf(original, at, kDumpSize)) << "dump " << k;
    // Writing dump k at the same position into the copy, which starts empty, rebuilds the file in
    // order.
    ASSERT_TRUE(WritePresetDump(out, k, presets, 0)) << k;
  }
  out.Close();
  const auto rebuilt = copy.Bytes();
  // std::equal walks only rebuilt, so it compares against the start of original; the next check
  // confirms the trailing bytes are absent, since only whole dumps are written.
  EXPECT_TRUE(std::equal(rebuilt.begin(), rebuilt.end(), original.begin()));
  EXPECT_EQ(rebuilt.size(), original.size() - static_cast<std::size_t>(GetParam().trailingBytes));
  EXPECT_TRUE(presets.bankWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RealBanks,
    ::testing::Values(FixtureCase{"Proteus1Presets.syx", 64, 0},
                      FixtureCase{"Proteus1XRPresets.syx", 256, 0},
                      FixtureCase{"Proteus2Presets.syx", 64, 0},
                      // Not a preset dump: its bytes still go through unchanged.
                      FixtureCase{"not_proteus_Carnaval.syx", 15, 189}),
    [](const auto& param) {
      std::string name = param.param.file;
      // The test name is the file name up to its first dot, for example Proteus1Presets.
      return name.substr(0, name.find('.'));
    });

TEST(ReadPresetDump, NamesNumbersAndFieldsOfRealDumps) {
  struct Case {
    const char* file;
    int k;
    const char* name;
    const char* number;
    const char* inst1;
  };
  // The number text comes from the dump's number bytes rather than its position, so dump 1 of some
  // banks reads as "  65"; inst1 is nullptr where that field is not checked.
  const Case cases[] = {
      {"Proteus1XRPresets.syx", 1, "Stereo Piano", "   1", nullptr},
      {"Proteus1XRPresets.syx", 58, "RB`s Wine   ", "  58", nullptr},
      {"Proteus1XRPresets.syx", 165, " PMF Piano  ", " 165", nullptr},
      {"Proteus1XRPresets.syx", 256, "Bass & Guit ", " 256", nullptr},
      // Preset numbers that do not match the position in the file.
      {"Proteus1Presets.syx", 1, "FMstylePiano", "  65", "6E00"},
      {"Proteus1Presets.syx", 64, "BarberPole  ", " 128", "6500"},
      {"Proteus2Presets.syx", 1, "Winter Signs", "  65", "2D02"},
      {"Proteus2Presets.syx", 64, "Ascending   ", " 128", nullptr},
  };
  for (const Case& c : cases) {
    BankFile file;
    ASSERT_TRUE(file.Open(ProteusFixture(c.file).string(), true));
    PresetState presets;
    const DumpRead read = ReadPresetDump(file, c.k, presets, 0);
    const std::string& record = presets.presetRecords[0];
    EXPECT_EQ(read.name, c.name) << c.file << " " << c.k;
    EXPECT_EQ(read.numberText, c.number) << c.file << " " << c.k;
    EXPECT_EQ(FieldText(record, Field::Header), "F018040001");
    EXPECT_EQ(FieldText(record, Field::EndMark), "F7");
    // The name field holds each character followed by a zero byte, so its first two bytes are the
    // first character and 0.
    EXPECT_EQ(HexToBytes(FieldText(record, Field::Name)).substr(0, 2),
              (std::string{c.name[0], '\0'}));
    if (c.inst1) {
      EXPECT_EQ(FieldText(record, Field::Inst1), c.inst1) << c.file << " " << c.k;
    }
  }
}

TEST(ReadPresetDump, PastTheEndIsZeroFilledAndSaysHowMuchWasReal) {
  auto bytes = ReadBytes(ProteusFixture("Proteus1XRPresets.syx"));
  // The bank keeps one whole dump and the first 100 bytes of the next.
  bytes.resize(kDumpSize + 100);
  TempBank bank(bytes);
  BankFile file;
  ASSERT_TRUE(file.Open(bank.Path()));
  PresetState presets;

  EXPECT_TRUE(ReadPresetDump(file, 1, presets, 1).Whole());
  const DumpRead partial = ReadPresetDump(file, 2, presets, 1);
  // bytesRead counts only bytes actually found in the file.
  EXPECT_EQ(partial.bytesRead, 100);
  EXPECT_FALSE(partial.Whole());
  // The 100 real bytes are 200 hex digits, and the record is '0' from there to kRecordSize.
  EXPECT_EQ(presets.presetRecords[1].substr(0, 200), HexOf(bytes, kDumpSize, 100));
  EXPECT_EQ(presets.presetRecords[1].substr(200), std::string(kRecordSize - 200, '0'));

  // Dump 3 starts past the end, so nothing is real: the name is twelve NULs and the zero number
  // bytes read as preset 1.
  const DumpRead beyond = ReadPresetName(file, 3, presets, 1);
  EXPECT_EQ(beyond.bytesRead, 0);
  EXPECT_EQ(beyond.name, std::string(12, '\0'));
  EXPECT_EQ(beyond.numberText, "   1");
  // Dump 0 has no offset and reads nothing.
  EXPECT_EQ(ReadPresetDump(file, 0, presets, 1).bytesRead, 0);
}

TEST(ReadPresetDump, EmptyFileHoldsNoDump) {
  TempBank bank({});
  BankFile file;
  ASSERT_TRUE(file.Open(bank.Path()));
  EXPECT_EQ(file.Size(), 0);
  PresetState presets;
  EXPECT_EQ(ReadPresetDump(file, 1, presets, 0).bytesRead, 0);
  // An empty file leaves the slot equal to BlankRecord.
  EXPECT_EQ(presets.presetRecords[0], BlankRecord());
}

TEST(ReadPresetDump, AnyBytesAreTakenAsTheyStand) {
  // Not F0 first, control characters and bytes above 127 in the name, no F7.
  std::vector<std::uint8_t> dump(kDumpSize);
  // Counting down from 255 gives no F0 at the start, no F7 at the end and high bits throughout.
  for (std::size_t i = 0; i < dump.size(); ++i) dump[i] = static_cast<std::uint8_t>(255 - i);
  TempBank bank(dump);
  BankFile file;
  ASSERT_TRUE(file.Open(bank.Path()));
  PresetState presets;
  const DumpRead read = ReadPresetDump(file, 1, presets, 0);
  EXPECT_EQ(presets.presetRecords[0], HexOf(dump, 0, kDumpSize));
  // Name bytes 8-31 hold 248, 247, ... 225: the name is every other one of them.
  EXPECT_EQ(read.name, Text({248, 246, 244, 242, 240, 238, 236, 234, 232, 230, 228, 226}));
  // Number bytes FA F9, taken whole: 249 * 128 + 250 + 1.
  EXPECT_EQ(read.numberText, "32123");
}

TEST(ReadPresetName, OnlyTheNameFieldOfTheSlotChanges) {
  BankFile file;
  ASSERT_TRUE(file.Open(ProteusFixture("Proteus1XRPresets.syx").string(), true));
  PresetState presets;
  ReadPresetDump(file, 1, presets, 0);
  const std::string before = presets.presetRecords[0];
  // Slot 1 holds a marker, so any write outside slot 0 would show.
  presets.presetRecords[1] = "untouched";

  const DumpRead read = ReadPresetName(file, 58, presets, 0);
  EXPECT_EQ(read.name, "RB`s Wine   ");
  EXPECT_EQ(read.numberText, "  58");
  const std::string& after = presets.presetRecords[0];
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    // Walking kFields by index and casting to Field covers every field.
    const auto field = static_cast<Field>(i);
    if (field == Field::Name) {
      // The name's characters in hex, each followed by 00.
      EXPECT_EQ(FieldText(after, field), "52004200600073002000570069006E006500200020002000");
    } else {
      EXPECT_EQ(FieldText(after, field), FieldText(before, field)) << kFields[i].name;
    }
  }
  EXPECT_EQ(presets.presetRecords[1], "untouched");
}

TEST(WritePresetDump, WritesAtTheGivenDumpAndKeepsTheChecksum) {
  const auto original = ReadBytes(ProteusFixture("Proteus1XRPresets.syx"));
  const std::vector<std::uint8_t> threeDumps(original.begin(), original.begin() + 3 * kDumpSize);
  TempBank bank(threeDumps);
  BankFile file;
  ASSERT_TRUE(file.Open(bank.Path()));
  PresetState presets;
  ReadPresetDump(file, 2, presets, 0);
  // Slot 1 is a copy of dump 2, which was read into slot 0, and is then edited; writing it as dump
  // 4 appends a fourth block to the three-dump file.
  presets.presetRecords[1] = presets.presetRecords[0];
  std::string& edit = presets.presetRecords[1];
  ASSERT_TRUE(SetFieldText(edit, Field::Volume1, "6400"));
  ASSERT_TRUE(SetFieldText(edit, Field::PresetNumber, "0300"));

  ASSERT_TRUE(WritePresetDump(file, 4, presets, 1));
  EXPECT_TRUE(presets.bankWritten);
  file.Close();
  const auto after = bank.Bytes();
  ASSERT_EQ(after.size(), 4u * kDumpSize);
  // The first three dumps stay byte for byte.
  EXPECT_TRUE(std::equal(threeDumps.begin(), threeDumps.end(), after.begin()));
  EXPECT_EQ(HexOf(after, 3 * kDumpSize, kDumpSize), edit);
  EXPECT_EQ(after[3 * kDumpSize + 61], 0x64);                        // dump byte 62: Volume1 low
  // The checksum written is the one read from dump 2, even though Volume1 and PresetNumber
  // changed, so neither SetFieldText nor WritePresetDump recomputes it.
  EXPECT_EQ(after[3 * kDumpSize + 263], original[kDumpSize + 263]);  // checksum as read
}

TEST(WritePresetDump, AFailedWriteIsReportedAndLeavesBankWrittenAlone) {
  const auto original = ReadBytes(ProteusFixture("Proteus2Presets.syx"));
  TempBank bank(original);
  PresetState presets;
  {
    // The slot is filled through a writable file that closes at the end of this block.
    BankFile file;
    ASSERT_TRUE(file.Open(bank.Path()));
    ReadPresetDump(file, 1, presets, 1);
  }
  ASSERT_TRUE(SetFieldText(presets.presetRecords[1], Field::Volume1, "0000"));

  BankFile readOnly;
  ASSERT_TRUE(readOnly.Open(bank.Path(), true));
  // A file opened read-only refuses the write; bankWritten stays false and the bank is unchanged.
  EXPECT_FALSE(WritePresetDump(readOnly, 1, presets, 1));
  EXPECT_FALSE(presets.bankWritten);
  EXPECT_EQ(bank.Bytes(), original);

  BankFile full;  // every write fails with "no space left"
  // Where /dev/full cannot be opened, this case is skipped.
  if (full.Open("/dev/full")) {
    EXPECT_FALSE(WritePresetDump(full, 1, presets, 1));
    EXPECT_FALSE(presets.bankWritten);
  }

  BankFile writable;
  ASSERT_TRUE(writable.Open(bank.Path()));
  // Dump 0 and slot 2 are refused without changing the bank, and a BankFile that was never opened
  // refuses any write.
  EXPECT_FALSE(WritePresetDump(writable, 0, presets, 1));
  EXPECT_FALSE(WritePresetDump(writable, 1, presets, 2));
  EXPECT_FALSE(BankFile().WriteAt(0, std::vector<std::uint8_t>(1)));
  EXPECT_FALSE(presets.bankWritten);
  EXPECT_EQ(bank.Bytes(), original);
}

TEST(PresetChanged, AnyDifferingCharacterInAnyFieldCounts) {
  PresetState presets;
  BankFile file;
  ASSERT_TRUE(file.Open(ProteusFixture("Proteus1Presets.syx").string(), true));
  ReadPresetDump(file, 7, presets, 0);
  presets.presetRecords[1] = presets.presetRecords[0];
  // result starts at 1, so the call must clear it; the return value and the out-parameter agree.
  int result = 1;
  EXPECT_EQ(PresetChanged(presets, result), 0);
  EXPECT_EQ(result, 0);

  for (const FieldLayout& layout : kFields) {
    // The first and last character of each field are flipped, so a compare that misses a field's
    // edge would show up.
    for (int at : {layout.offset, layout.offset + layout.width - 1}) {
      presets.presetRecords[1] = presets.presetRecords[0];
      char& c = presets.presetRecords[1][static_cast<std::size_t>(at)];
      // Switching to 'A', or to 'B' where it is already 'A', always makes a difference.
      c = c == 'A' ? 'B' : 'A';
      result = 0;
      EXPECT_EQ(PresetChanged(presets, result), 1) << layout.name << " at " << at;
      EXPECT_EQ(result, 1);
    }
  }
  // A record cut short has no fields to compare, but it is not the preset read.
  presets.presetRecords[1] = presets.presetRecords[0].substr(0, kRecordSize - 2);
  // Called without result, it still reports the change.
  EXPECT_EQ(PresetChanged(presets), 1);
}

}  // namespace
}  // namespace pk
