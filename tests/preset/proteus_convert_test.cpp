#include "preset/proteus_convert.h"

#include <gtest/gtest.h>

#include <string>

namespace pk {
namespace {

// A 265-byte Proteus dump: preset number, name and both instruments set, every other
// byte a value of its own so that a change anywhere shows.
std::string ProteusDump(int number, std::string_view name, char inst1Low = 0, char inst1High = 0,
                        char inst2Low = 0, char inst2High = 0) {
  std::string dump(265, '\0');
  for (std::size_t i = 0; i < dump.size(); ++i) dump[i] = static_cast<char>(i % 128);
  dump[0] = '\xF0';
  dump[5] = static_cast<char>(number % 128);
  dump[6] = static_cast<char>(number / 128);
  for (std::size_t i = 0; i < 12; ++i) {
    dump[7 + 2 * i] = i < name.size() ? name[i] : ' ';
    dump[8 + 2 * i] = '\0';
  }
  dump[53] = inst1Low;
  dump[54] = inst1High;
  dump[89] = inst2Low;
  dump[90] = inst2High;
  dump[264] = '\xF7';
  return dump;
}

std::string Header(const std::string& base) {
  return "[List of Lists]\r\n" + base + "=\r\n\r\n\r\n[" + base +
         "]\r\n; This section created by Patchkeeper\r\n; by Halyard Works.\r\n;\r\n"
         "; Patch names derived from file " +
         base + "\r\n\r\n";
}

TEST(ProteusConvert, InstrumentsTakeTheBoardsForm) {
  struct Case {
    char low, high, wantHigh;
  };
  const Case cases[] = {
      {5, 0, 0x0A}, {5, 1, 0x0B}, {0, 1, 1}, {0, 0, 0}, {127, 0, 0x0A}, {1, 2, 0x0B},
  };
  for (const Case& c : cases) {
    for (const bool second : {false, true}) {
      const std::string in = second ? ProteusDump(0, "X", 7, 0, c.low, c.high)
                                    : ProteusDump(0, "X", c.low, c.high, 7, 0);
      std::string want = in;
      want[second ? 90 : 54] = c.wantHigh;
      want[second ? 54 : 90] = 0x0A;  // the other instrument, 07 00
      const ConvertedBank out = ConvertProteusBytes(in, "B");
      SCOPED_TRACE(testing::Message() << int{c.low} << " " << int{c.high} << " second " << second);
      EXPECT_EQ(out.bank, want);  // nothing else changed, the checksum byte included
    }
  }
}

TEST(ProteusConvert, NameFileListsTheConvertedPresetsByteForByte) {
  const std::string bank = ProteusDump(0, "Bright Piano", 5, 0) + ProteusDump(1, "Soft Strings");
  const ConvertedBank out = ConvertProteusBytes(bank, "MYXR");
  EXPECT_EQ(out.nameFile, Header("MYXR") + "0=Bright Piano\r\n1=Soft Strings\r\n");
  EXPECT_EQ(out.presets, 2);
  EXPECT_EQ(out.bank.size(), 530u);
}

// Blocks not starting with F0 and a short last block give nothing, and the name file's
// counter counts only what was converted; names keep their trailing blanks.
TEST(ProteusConvert, LeavesOutBlocksThatAreNoWholeDump) {
  std::string damaged = ProteusDump(0, "Damaged");
  damaged[0] = 0x00;
  const std::string good = ProteusDump(3, "Pad");
  const std::string shortTail = ProteusDump(4, "Cut").substr(0, 100);
  const ConvertedBank out = ConvertProteusBytes(damaged + good + shortTail, "B");
  EXPECT_EQ(out.bank, good);
  EXPECT_EQ(out.nameFile, Header("B") + "0=Pad         \r\n");
}

TEST(ProteusConvert, ABankWithoutDumpsGivesAnEmptyBankAndTheHeaderOnly) {
  for (const std::string& bank : {std::string(), std::string(530, 'x')}) {
    const ConvertedBank out = ConvertProteusBytes(bank, "EMPTY");
    EXPECT_EQ(out.bank, "");
    EXPECT_EQ(out.nameFile, Header("EMPTY"));
    EXPECT_EQ(out.presets, 0);
  }
}

}  // namespace
}  // namespace pk
