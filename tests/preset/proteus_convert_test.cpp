#include "preset/proteus_convert.h"

#include <gtest/gtest.h>

#include <string>

#include "preset/bank_fixture.h"
#include "preset/dump_layout.h"

namespace pk {
namespace {

// A 265-byte Proteus dump: preset number, name and both instruments set, every other
// byte a value of its own so that a change anywhere shows.
std::string ProteusDump(int number, std::string_view name, char inst1Low = 0, char inst1High = 0,
                        char inst2Low = 0, char inst2High = 0) {
  std::string dump(265, '\0');
  for (std::size_t i = 0; i < dump.size(); ++i) dump[i] = static_cast<char>(i % 128);
  dump.replace(0, 5, std::string_view("\xF0\x18\x04\x00\x01", 5));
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
      want[263] = static_cast<char>(DumpChecksum(want));
      const ConvertedBank out = ConvertProteusBytes(in, "B");
      SCOPED_TRACE(testing::Message() << int{c.low} << " " << int{c.high} << " second " << second);
      EXPECT_EQ(out.bank, want);  // nothing else changed
    }
  }
}

// The checksum follows the instruments, so that the converted bank passes `check`; a dump
// that conversion leaves as it is keeps its checksum byte as read, wrong or not.
TEST(ProteusConvert, SetsTheChecksumRightOnlyForADumpItChanged) {
  const auto real = test::ReadBytes(test::ProteusFixture("Proteus1XRPresets.syx"));
  const ConvertedBank out = ConvertProteusBytes(std::string(real.begin(), real.end()), "XR");
  ASSERT_EQ(out.presets, 256);
  int changed = 0;
  for (std::size_t at = 0; at < out.bank.size(); at += 265) {
    const std::string_view dump = std::string_view(out.bank).substr(at, 265);
    EXPECT_EQ(static_cast<std::uint8_t>(dump[263]), DumpChecksum(dump)) << "at " << at;
    changed += dump != std::string_view(reinterpret_cast<const char*>(real.data()) + at, 265);
  }
  EXPECT_GT(changed, 200);
  const std::string untouched = ProteusDump(0, "X");  // no instruments; checksum byte 07
  ASSERT_NE(static_cast<std::uint8_t>(untouched[263]), DumpChecksum(untouched));
  EXPECT_EQ(ConvertProteusBytes(untouched, "B").bank, untouched);
}

TEST(ProteusConvert, NameFileListsTheConvertedPresetsByteForByte) {
  const std::string bank = ProteusDump(0, "Bright Piano", 5, 0) + ProteusDump(1, "Soft Strings");
  const ConvertedBank out = ConvertProteusBytes(bank, "MYXR");
  EXPECT_EQ(out.nameFile, Header("MYXR") + "0=Bright Piano\r\n1=Soft Strings\r\n");
  EXPECT_EQ(out.presets, 2);
  EXPECT_EQ(out.bank.size(), 530u);
}

// Damaged blocks and a short last block give nothing but their naming, and the name
// file's counter counts only what was converted; names keep their trailing blanks.
TEST(ProteusConvert, LeavesOutAndNamesBlocksThatAreNoWellFormedDump) {
  std::string noF0 = ProteusDump(0, "Damaged");
  noF0[0] = 0x00;
  std::string highByte = ProteusDump(1, "Status");
  highByte[120] = '\x85';
  const std::string good = ProteusDump(3, "Pad");
  const std::string shortTail = ProteusDump(4, "Cut").substr(0, 100);
  const ConvertedBank out = ConvertProteusBytes(noF0 + highByte + good + shortTail, "B");
  EXPECT_EQ(out.bank, good);
  EXPECT_EQ(out.nameFile, Header("B") + "0=Pad         \r\n");
  EXPECT_EQ(out.leftOut, (std::vector<std::string>{
                             "position 1 has a header other than F0 18 04 <device> 01",
                             "position 2 has a data byte with the top bit set",
                             "position 4 is not 265 bytes long",
                         }));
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
