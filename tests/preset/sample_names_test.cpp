/*
 * Checks the board's sample table through SampleName and the kSampleNames rows. Chosen rows must
 * come back with their name and description character for character, odd spellings included.
 * Numbers without a row must leave the caller's strings unchanged. A row's description must repeat
 * its name exactly on a fixed set of ranges and nowhere else, within fixed length limits.
 */
#include "preset/sample_names.h"

#include <gtest/gtest.h>

#include <set>

namespace pk {
namespace {

TEST(SampleName, RowsAsTheBoardNamesThem) {
  struct Case {
    int number;
    const char* name;
    const char* description;
  };
  // Spellings such as 'StrayVoicel' beside 'StrayVoiceI', or 'Robm Set 1', are expected as they
  // stand, so any change to the table's text fails here.
  const Case cases[] = {
      {0, "<None>", "Silence (No sample)"},
      {1, "Piano", "9 foot Grand Piano"},
      {12, "Dk Dulcimer", "Same as 1 1 but darker sound"},
      {60, "Brass 3", "Combination Trombone/Soft Trumpet/Hard Trumpet"},
      {107, "Guiro 2", "Quiro 2"},
      {141, "StrayVoicel", "StrayVoiceI"},
      {191, "Organ Cyc 1", "Organ Cyc 7"},
      {216, "Standard Kit 1", "Standard Kit 1"},
      {218, "Room Set i", "Robm Set 1"},
      {242, "CM-64/32 L 3", "CM-64132L 3"},
      {251, "TM, BD, SD, HH", "TM, BD, SD, HH"},
      {255, "Boomer Sec", "Boomer Sec"},
  };
  for (const Case& c : cases) {
    std::string name, description;
    SampleName(c.number, name, description);
    EXPECT_EQ(name, c.name) << c.number;
    EXPECT_EQ(description, c.description) << c.number;
  }
}

TEST(SampleName, NumbersWithoutARowLeaveBothResultsAlone) {
  // 256 lies past the last row tested above, and the negatives and 16-bit extremes are also
  // numbers without a row.
  for (int number : {256, -1, 32767, -32768}) {
    std::string name = "keep", description = "this";
    SampleName(number, name, description);
    EXPECT_EQ(name, "keep") << number;
    EXPECT_EQ(description, "this") << number;
  }
}

TEST(SampleName, DescriptionRepeatsTheNameExactlyOnTheseRows) {
  std::set<int> same;
  // Bounds are inclusive, so {243, 243} is the single row 243.
  const std::pair<int, int> ranges[] = {{55, 57},   {61, 64},   {76, 80},   {85, 106},
                                        {108, 140}, {142, 151}, {153, 156}, {158, 190},
                                        {192, 217}, {219, 241}, {243, 243}, {245, 255}};
  for (const auto& [first, last] : ranges) {
    for (int n = first; n <= last; ++n) same.insert(n);
  }
  for (int n = 0; n < kSampleCount; ++n) {
    const SampleRow& row = kSampleNames[static_cast<std::size_t>(n)];
    // Checked both ways: a row inside the ranges must repeat its name, and a row outside must
    // differ, as row 60 'Brass 3' does with its longer description.
    EXPECT_EQ(row.description == row.name, same.count(n) == 1) << n << " " << row.name;
    EXPECT_GE(row.name.size(), 1u);
    // Names run from 1 to 16 characters and descriptions to at most 46.
    EXPECT_LE(row.name.size(), 16u) << n;
    EXPECT_LE(row.description.size(), 46u) << n;
  }
}

}  // namespace
}  // namespace pk
