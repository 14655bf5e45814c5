/*
 * Checks IsPresetDump and ScanBank. IsPresetDump accepts a block of exactly kDumpSize bytes when
 * its header bytes and end mark are as expected. ScanBank counts the whole kDumpSize blocks of an
 * opened bank, and how many of them are preset dumps, without counting trailing bytes.
 */
#include "preset/bank_scan.h"

#include <gtest/gtest.h>

#include <vector>

#include "preset/bank_fixture.h"
#include "preset/preset_record.h"

namespace pk {
namespace {

using test::ProteusFixture;
using test::ReadBytes;
using test::TempBank;

std::vector<std::uint8_t> FirstDump() {
  auto bytes = ReadBytes(ProteusFixture("Proteus1Presets.syx"));
  // Cutting to kDumpSize leaves just the first dump of the fixture.
  bytes.resize(kDumpSize);
  return bytes;
}

TEST(IsPresetDump, HeaderCommandAndEndMark) {
  struct Case {
    int index;  // byte changed, -1 for none
    std::uint8_t value;
    bool dump;
  };
  const Case cases[] =
      {
          {-1, 0, true},    {0, 0xF7, false},   {1, 0x19, false},
          {2, 0x0A, false}, {3, 0x7F, true},    {3, 0x80, false},
          {4, 0x02, false}, {264, 0x00, false}, {263, 0x7F, true},  // the checksum is not looked at
      };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy, so only one byte differs from a real dump.
    auto bytes = FirstDump();
    if (c.index >= 0) bytes[static_cast<std::size_t>(c.index)] = c.value;
    EXPECT_EQ(IsPresetDump(bytes), c.dump) << "byte " << c.index << " = " << int{c.value};
  }
  auto longer = FirstDump();
  // One byte past kDumpSize is enough for the block to be refused.
  longer.push_back(0xF7);
  EXPECT_FALSE(IsPresetDump(longer));
}

TEST(ScanBank, CountsWholeBlocksAndTheDumpsAmongThem) {
  const auto dump = FirstDump();
  std::vector<std::uint8_t> mixed = dump;
  mixed.insert(mixed.end(), kDumpSize, 0x41);  // a block of other data
  mixed.insert(mixed.end(), dump.begin(), dump.end());
  // mixed is a dump, another block, a dump and 100 leftover bytes: 3 whole blocks, 2 of them
  // dumps, and the tail not counted.
  mixed.insert(mixed.end(), dump.begin(), dump.begin() + 100);  // a cut-off dump

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    BankContents expected;
  };
  const Case cases[] = {
      {"real bank", ReadBytes(ProteusFixture("Proteus1Presets.syx")), {64, 64}},
      {"other SysEx", ReadBytes(ProteusFixture("not_proteus_Carnaval.syx")), {15, 0}},
      {"mixed", mixed, {3, 2}},
      {"part of a dump", {dump.begin(), dump.begin() + 264}, {0, 0}},
      {"empty", {}, {0, 0}},
  };
  for (const auto& c : cases) {
    TempBank bank(c.bytes);
    BankFile file;
    ASSERT_TRUE(file.Open(bank.Path(), true));
    const BankContents contents = ScanBank(file);
    EXPECT_EQ(contents.wholeBlocks, c.expected.wholeBlocks) << c.what;
    EXPECT_EQ(contents.presetDumps, c.expected.presetDumps) << c.what;
  }
}

}  // namespace
}  // namespace pk
