/*
 * Checks FindDumpFault against a real dump with one byte spoiled at a time, and that DumpFaultText
 * gives text for every fault except None. Also checks that KeepChecksumRight, given a dump before
 * and after an edit, recomputes the checksum only when a byte other than the preset number
 * changed.
 */
#include "preset/dump_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "preset/bank_fixture.h"

namespace pk {
namespace {

// The first dump of a real bank: a well-formed dump with a right checksum.
std::string RealDump() {
  const auto bytes = test::ReadBytes(test::ProteusFixture("Proteus1XRPresets.syx"));
  return std::string(bytes.begin(), bytes.begin() + kDumpSize);
}

TEST(DumpLayout, FindsWhatKeepsABlockFromTheBoard) {
  const std::string good = RealDump();
  // An F7 inside the block reports HighByte, like any byte with its top bit set, while NoEnd comes
  // from the last byte not being F7; the checksum's value is never judged.
  const struct Case {
    const char* what;
    std::size_t at;  // byte to overwrite, or npos to cut the block short
    char value;
    DumpFault fault;
  } cases[] = {
      {"cut short", std::string::npos, 0, DumpFault::WrongLength},
      {"no F0", 0, 0x00, DumpFault::WrongHeader},
      {"other maker", 1, 0x19, DumpFault::WrongHeader},
      {"device 80", 3, '\x80', DumpFault::WrongHeader},
      {"not a preset", 4, 0x02, DumpFault::WrongHeader},
      {"F7 overwritten", 264, 0x00, DumpFault::NoEnd},
      {"status in the number", 5, '\x85', DumpFault::HighByte},
      {"status among the parameters", 100, '\x90', DumpFault::HighByte},
      {"early F7", 150, '\xF7', DumpFault::HighByte},
      {"status as checksum", 263, '\xC0', DumpFault::HighByte},
      {"wrong checksum is still a dump", 263, 0x00, DumpFault::None},
  };
  EXPECT_EQ(FindDumpFault(good), DumpFault::None);
  for (const Case& c : cases) {
    std::string block = good;
    if (c.at == std::string::npos) {
      // Truncating to 200 bytes exercises the length check.
      block.resize(200);
    } else {
      block[c.at] = c.value;
    }
    EXPECT_EQ(FindDumpFault(block), c.fault) << c.what;
    // Every fault except None must have text to show, and None must have none.
    EXPECT_EQ(DumpFaultText(c.fault).empty(), c.fault == DumpFault::None) << c.what;
  }
}

TEST(DumpLayout, AChangedParameterSetsTheChecksumRightAndNothingElseDoes) {
  // A checksum byte one off, as a damaged or hand-made file may have it.
  std::string stale = RealDump();
  // Adding 1 and masking to 7 bits makes the checksum wrong but keeps it a valid data byte.
  stale[kDumpChecksumAt] = static_cast<char>((stale[kDumpChecksumAt] + 1) & 0x7F);
  const struct Case {
    const char* what;
    std::string before;
    std::size_t at;
    char value;
    bool recomputed;
  } cases[] = {
      {"a parameter", RealDump(), 100, 0x33, true},
      {"the name", RealDump(), kDumpNameAt, 'Z', true},
      {"the last parameter", RealDump(), kDumpChecksumAt - 1, 0x01, true},
      {"a parameter of a dump read with a wrong checksum", stale, 60, 0x11, true},
      {"only the preset number", stale, kDumpNumberAt, 0x7E, false},
      {"nothing", stale, kDumpNameAt, stale[kDumpNameAt], false},
  };
  for (const Case& c : cases) {
    std::string after = c.before;
    after[c.at] = c.value;
    // Guards the table itself: every case except "nothing" must really change a byte, or a missing
    // recompute could pass unseen.
    ASSERT_EQ(after != c.before, std::string(c.what) != "nothing") << c.what;
    KeepChecksumRight(AsDumpBytes(c.before), AsDumpBytes(after));
    // Where no recompute is expected, the checksum must stay as it was before, even when that
    // value was stale.
    const auto want =
        c.recomputed ? DumpChecksum(after) : static_cast<std::uint8_t>(c.before[kDumpChecksumAt]);
    EXPECT_EQ(static_cast<std::uint8_t>(after[kDumpChecksumAt]), want) << c.what;
  }
}

}  // namespace
}  // namespace pk
