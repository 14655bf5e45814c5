/*
 * Opens the example bank kept with the sources and checks each of its 16 dumps: name, preset
 * number, header, end mark, a nonzero first instrument word and the checksum. It then checks that
 * a 17th dump reads nothing.
 */
#include <gtest/gtest.h>

#include "preset/bank_fixture.h"
#include "preset/preset_codec.h"

namespace pk {
namespace {

// The bank a newcomer opens first: whole dumps, dump k holding preset k - 1, real names,
// checksums as the board computes them.
TEST(DemoBank, ReadsBackAsSixteenNamedPresets) {
  const std::string path = std::string(PK_SOURCE_DIR) + "/examples/DEMO.PBK";
  const char* const names[] = {"Acoust Grand", "Piano Pad   ", "Soft Vibes  ", "Wood Marimba",
                               "Tone Organ  ", "Nylon Guitar", "Fretless    ", "Slow Strings",
                               "Quartet     ", "Choir Pad   ", "Brass Sect  ", "Tenor Sax   ",
                               "Shakuhachi  ", "Kalimba Up  ", "Square Lead ", "Drum Kit    "};
  BankFile bank;
  ASSERT_TRUE(bank.Open(path, true)) << path;
  ASSERT_EQ(bank.Size(), 16 * kDumpSize);
  PresetState presets;
  for (int k = 1; k <= 16; ++k) {
    const DumpRead read = ReadPresetDump(bank, k, presets, 0);
    const std::string& record = presets.presetRecords[0];
    ASSERT_TRUE(read.Whole()) << k;
    EXPECT_EQ(read.name, names[k - 1]) << k;
    // Dump k carries number bytes {k - 1, 0}, so dump 1 shows as preset "   1".
    EXPECT_EQ(read.numberText, PresetNumberText(std::string{static_cast<char>(k - 1), '\0'})) << k;
    EXPECT_EQ(FieldText(record, Field::Header), "F018040001") << k;
    EXPECT_EQ(FieldText(record, Field::EndMark), "F7") << k;
    EXPECT_NE(FieldText(record, Field::Inst1), "0000") << k;

    const std::string bytes = HexToBytes(record);
    // The checksum is the sum of bytes 7 through 262 cut to its low 7 bits; a sum of 300, for
    // example, gives 300 & 0x7F = 44.
    int sum = 0;
    for (int i = 7; i < 263; ++i)
      sum += static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(static_cast<unsigned char>(bytes[263]), sum & 0x7F) << k;
  }
  // A dump number past the 16 in the file finds no bytes.
  EXPECT_EQ(ReadPresetName(bank, 17, presets, 0).bytesRead, 0);
  // Both sample ranges of the board's instrument form occur.
  ReadPresetDump(bank, 15, presets, 0);
  EXPECT_EQ(FieldText(presets.presetRecords[0], Field::Inst1), "420B");
  EXPECT_EQ(FieldText(presets.presetRecords[0], Field::Inst2), "430B");
}

}  // namespace
}  // namespace pk
