#include <gtest/gtest.h>

#include "base/hex.h"
#include "base/text.h"

namespace pk {
namespace {

// The two readings of a digit pair part where a pair holds a non-digit.
TEST(HexPairs, TheSendersAndTheCodecsReadingsDifferOnlyOnNonDigits) {
  struct Case {
    const char* digits;
    int leadingDigits;
    int orZero;
  };
  const Case cases[] = {
      {"F7", 0xF7, 0xF7}, {"a0", 0xA0, 0xA0}, {"7", 7, 7},  {"", 0, 0},
      {"1G", 1, 0},       {"G1", 0, 0},       {"4 ", 4, 0}, {"-1", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexLeadingDigitsValue(c.digits), c.leadingDigits) << '"' << c.digits << '"';
    EXPECT_EQ(HexDigitsOrZero(c.digits), c.orZero) << '"' << c.digits << '"';
  }
}

TEST(TrimBlanks, BlanksTabsAndCarriageReturnsAtEitherEnd) {
  const std::pair<const char*, const char*> cases[] = {
      {"  a b  ", "a b"}, {"\ta\r", "a"}, {"a\tb", "a\tb"},
      {" \t\r ", ""},     {"", ""},       {"\na", "\na"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimBlanks(text), trimmed) << text;
}

// Only ASCII letters fold: the bytes of a UTF-8 name ("Ä" is C3 84, "ä" C3 A4) and the
// characters beside the letters in the code table stay as they are.
TEST(CaseFolding, FoldsAsciiLettersOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"Piano 1", "PIANO 1"},
      {"az@[`{", "AZ@[`{"},
      {"\xC3\xA4rger", "\xC3\xA4RGER"},
      {"\xC3\x84\xFF", "\xC3\x84\xFF"},
  };
  for (const auto& [mixed, upper] : cases) {
    EXPECT_EQ(UpperCase(mixed), upper) << mixed;
    EXPECT_EQ(LowerCase(upper), LowerCase(mixed)) << mixed;
  }
  EXPECT_EQ(LowerCase("AZ@[`{\xC3\x84"), "az@[`{\xC3\x84");
}

TEST(CaseFolding, ComparesAndMatchesPrefixesInEitherCase) {
  struct Case {
    const char* text;
    const char* prefix;
    bool begins;
  };
  const Case cases[] = {
      {"Bass Slap", "bass", true}, {"Bass Slap", "BASS S", true}, {"Bass", "Bass Slap", false},
      {"Bass", "", true},          {"@ass", "`ass", false},       {"\xC3\xA4", "\xC3\x84", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BeginsIgnoringCase(c.text, c.prefix), c.begins) << c.text << " / " << c.prefix;
  }
  EXPECT_TRUE(SameIgnoringCase("demo.pbk", "DEMO.PBK"));
  EXPECT_FALSE(SameIgnoringCase("DEMO.PBK", "DEMO.PB"));
}

}  // namespace
}  // namespace pk
