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

}  // namespace
}  // namespace pk
