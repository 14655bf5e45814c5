#include "editor/bank_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/bank_desk.h"
#include "preset/dump_layout.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using test::TempDir;

constexpr int kNoLink = 16383;  // 7F 7F

std::vector<DumpBytes> DumpsOf(const std::string& bank) {
  std::vector<DumpBytes> dumps(bank.size() / kDumpSize);
  for (std::size_t i = 0; i < dumps.size(); ++i) {
    for (std::size_t b = 0; b < kDumpSize; ++b) {
      dumps[i][b] = static_cast<std::uint8_t>(bank[i * kDumpSize + b]);
    }
  }
  return dumps;
}

int Number(const DumpBytes& dump) {
  return dump[5] + 128 * dump[6];
}

TEST(PastedDump, IsTheCopyWithTheReplacedPresetsNumber) {
  for (const std::string& bank : {test::DemoBank(), test::RealBank()}) {
    const auto dumps = DumpsOf(bank);
    const DumpBytes pasted = PastedDump(dumps[0], dumps[1]);
    EXPECT_EQ(Number(pasted), Number(dumps[1]));
    for (std::size_t b = 0; b < kDumpSize; ++b) {
      if (b == 5 || b == 6) continue;
      EXPECT_EQ(pasted[b], dumps[0][b]) << "byte " << b;
    }
  }
}

// Four presets numbered by position: 1 layers 2 and 4, 2 layers 1, 3 layers 2, itself and
// a preset beyond the bank, 4 links nothing.
std::vector<DumpBytes> LinkedBank() {
  auto dumps = DumpsOf(test::DemoBank());
  dumps.resize(4);
  const int links[4][3] = {
      {1, 3, kNoLink}, {0, kNoLink, kNoLink}, {1, 2, 300}, {kNoLink, kNoLink, kNoLink}};
  for (int p = 0; p < 4; ++p) {
    auto& dump = dumps[static_cast<std::size_t>(p)];
    dump[5] = static_cast<std::uint8_t>(p);
    dump[6] = 0;
    for (int link = 1; link <= 3; ++link) SetLinkValue(dump, link, links[p][link - 1]);
  }
  return dumps;
}

TEST(SwapPresets, LinksFollowTheirPresetsAndNumbersStayWithThePositions) {
  const auto before = LinkedBank();
  const struct {
    int a;
    int b;
    int order[4];     // which preset (old position) stands at each position afterwards
    int links[4][3];  // the links afterwards
  } cases[] = {
      {1,
       2,
       {2, 1, 3, 4},
       {{1, kNoLink, kNoLink}, {0, 3, kNoLink}, {0, 2, 300}, {kNoLink, kNoLink, kNoLink}}},
      {2,
       1,
       {2, 1, 3, 4},
       {{1, kNoLink, kNoLink}, {0, 3, kNoLink}, {0, 2, 300}, {kNoLink, kNoLink, kNoLink}}},
      {3,
       4,
       {1, 2, 4, 3},
       {{1, 2, kNoLink}, {0, kNoLink, kNoLink}, {kNoLink, kNoLink, kNoLink}, {1, 3, 300}}},
      {4,
       5,
       {1, 2, 3, 4},
       {{1, 3, kNoLink}, {0, kNoLink, kNoLink}, {1, 2, 300}, {kNoLink, kNoLink, kNoLink}}},
  };
  for (const auto& c : cases) {
    auto dumps = before;
    SwapPresets(dumps, c.a, c.b);
    for (std::size_t p = 0; p < 4; ++p) {
      const auto& was = before[static_cast<std::size_t>(c.order[p] - 1)];
      EXPECT_EQ(Number(dumps[p]), static_cast<int>(p)) << c.a << "<->" << c.b << " at " << p + 1;
      // Everything but the number and the links came along with the preset; the checksum
      // is set right where the links changed and travels as it was elsewhere (the links
      // of LinkedBank were set without it, so a kept byte is a stale one).
      const bool relinked = !std::equal(was.begin() + 31, was.begin() + 37, dumps[p].begin() + 31);
      for (std::size_t b = 7; b < kDumpSize; ++b) {
        if ((b >= 31 && b < 37) || b == kDumpChecksumAt) continue;
        ASSERT_EQ(dumps[p][b], was[b]) << c.a << "<->" << c.b << " at " << p + 1 << " byte " << b;
      }
      EXPECT_EQ(dumps[p][kDumpChecksumAt], relinked ? DumpChecksum(dumps[p]) : was[kDumpChecksumAt])
          << c.a << "<->" << c.b << " at " << p + 1;
      for (int link = 1; link <= 3; ++link) {
        EXPECT_EQ(LinkValue(dumps[p], link), c.links[p][link - 1])
            << c.a << "<->" << c.b << " at " << p + 1 << " link " << link;
      }
    }
  }
}

// The real bank numbered 64-127 keeps each position's number through a swap.
TEST(SwapPresets, KeepsThePositionsOwnNumbersInABankNumberedOtherwise) {
  auto dumps = DumpsOf(test::RealBank());
  SwapPresets(dumps, 5, 6);
  EXPECT_EQ(Number(dumps[4]), 68);
  EXPECT_EQ(Number(dumps[5]), 69);
}

TEST(SwapPresetsInFile, AFileThatCannotBeWrittenStaysAsItWas) {
  TempDir dir;
  const std::string path = dir.Write("BANK.PBK", test::DemoBank());
  BankFile file;
  ASSERT_TRUE(file.Open(path, true));
  EXPECT_FALSE(SwapPresetsInFile(file, 1, 2));
  EXPECT_TRUE(test::SameBytes(test::FileBytes(path), test::DemoBank()));
}

TEST(ExportFileName, KeepsOnlyCharactersSafeInAFileName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Acoust Grand", "Acoust_Grand.syx"}, {"RB`s Wine   ", "RB_s_Wine.syx"},
      {"  < * >     ", "_____.syx"},        {"../etc/x    ", "___etc_x.syx"},
      {"            ", "PRESET.syx"},       {"Sub-It_2", "Sub-It_2.syx"},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(ExportFileName(name), file) << name;
}

}  // namespace
}  // namespace pk
