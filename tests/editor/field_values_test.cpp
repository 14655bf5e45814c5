/*
 * Checks the helpers that turn a stored field of four hex digits, two seven-bit bytes low first,
 * into numbers and text. StepValue steps and clamps a field in place and returns its text.
 * NoteName, PitchClassName, SwitchOrNumberText and NumberForm format values.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/number_field.h"

namespace pk {
namespace {

TEST(StepValue, StepsClampsAndEncodes) {
  struct Case {
    const char* field;
    int step;
    int minimum;
    int maximum;
    const char* newField;
    const char* text;
  };
  // The text is a sign or blank and then the digits, padded to three characters, so 6 shows " 6 "
  // and 127 shows " 127". Negatives are stored as 16384 less their size: -10 is 767F, 118 + 127 ×
  // 128.
  const Case cases[] = {
      {"0500", 1, 0, 127, "0600", " 6 "},
      {"0500", 10, 0, 127, "0F00", " 15"},
      {"0500", -10, 0, 127, "0000", " 0 "},
      {"0000", -1, 0, 127, "0000", " 0 "},
      {"7E00", 10, 0, 127, "7F00", " 127"},
      {"7F00", 1, 0, 127, "7F00", " 127"},
      {"0000", -1, -36, 36, "7F7F", "-1 "},
      {"0000", -10, -36, 36, "767F", "-10"},
      {"5D7F", -10, -36, 36, "5C7F", "-36"},
      {"2400", 1, -36, 36, "2400", " 36"},
      // Stored outside the range: the first step pulls it in, whatever its direction.
      {"7F7F", 1, 0, 127, "0000", " 0 "},
      {"7F7F", -1, 0, 127, "0000", " 0 "},
      {"0001", -1, -1, 63, "3F00", " 63"},
      // 400 is still a positive value here, 401 is not.
      {"1003", 1, 0, 127, "7F00", " 127"},
      {"1003", -1, 0, 1000, "0F03", " 399"},
      {"1103", 1, -36, 36, "5C7F", "-36"},
      {"7F7F", -1, -1, 63, "7F7F", "-1 "},
  };
  // 1003 is 16 + 3 × 128 = 400 and is pulled down to 127, while 1103 is 401, read as negative and
  // pulled up to -36.
  for (const auto& c : cases) {
    std::string field = c.field;
    const std::string text = StepValue(field, c.step, c.minimum, c.maximum);
    EXPECT_EQ(field, c.newField) << c.field << " step " << c.step;
    EXPECT_EQ(text, c.text) << c.field << " step " << c.step;
  }
}

TEST(StepValue, TenStepsDownEndAtTheMinimum) {
  std::string field = "0000";
  // Ten steps of -10 would reach -100, but each one stops at -36, stored as 5C7F.
  for (int i = 0; i < 10; ++i) StepValue(field, -10, -36, 36);
  EXPECT_EQ(field, "5C7F");
}

TEST(NoteName, AllRanges) {
  const std::pair<int, const char*> cases[] = {
      {0, "Min"},  {5, "  5"},   {23, " 23"},  {24, " C0"},  {25, "C#0"},  {59, " B2"},
      {60, " C3"}, {73, "C#4"},  {120, " C8"}, {126, "F#8"}, {127, "Max"}, {128, "   "},
      {-3, " -3"}, {-36, "-36"}, {100, " E6"}, {1, "  1"},
  };
  // From key 24 up, notes are named with octave key / 12 - 2, so 60 is C3 and 120 is C8. Keys
  // below 24 and negatives show as numbers, 0 and 127 are Min and Max, and 128 is blank.
  for (const auto& [key, name] : cases) EXPECT_EQ(NoteName(key), name) << key;
}

TEST(PitchClassName, TwelveNamesAndNothingElse) {
  const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(PitchClassName(i), names[i]) << i;
  EXPECT_EQ(PitchClassName(-1), "");
  EXPECT_EQ(PitchClassName(12), "");
}

TEST(SwitchOrNumberText, SwitchesAndWidths) {
  struct Case {
    const char* field;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {"0000", -1, "Off"}, {"0100", -1, " On"},   {"0200", -1, "Err"}, {"7F7F", -1, "Err"},
      {"0500", 3, "  5"},  {"7F7F", 3, " -1"},    {"7F00", 2, "127"},  {"0500", 0, "5"},
      {"0002", 4, " 256"}, {"0102", 6, "-16127"},
  };
  for (const auto& c : cases) {
    // Width -1 is a switch, with only 0 and 1 named. Other widths right-align without cutting, so
    // 127 overflows width 2. 0102 is 257 and shows as 257 - 16384 = -16127.
    EXPECT_EQ(SwitchOrNumberText(c.field, c.width), c.text) << c.field << " width " << c.width;
  }
}

TEST(NumberForm, SignOrBlankBeforeOneBlankAfter) {
  EXPECT_EQ(NumberForm(5), " 5 ");
  EXPECT_EQ(NumberForm(-36), "-36 ");
  EXPECT_EQ(NumberForm(127), " 127 ");
  EXPECT_EQ(NumberForm(0), " 0 ");
}

}  // namespace
}  // namespace pk
