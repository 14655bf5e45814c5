/*
 * Checks PromptField, which shows a prompt and edits a value one column after it until it gets an
 * exit key it accepts. It runs inside a harness whose RunCode result tells whether the field ended
 * before the queued keys ran out.
 */
#include "app/prompt_field.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/harness.h"

namespace pk {
namespace {

TEST(PromptField, EditsAfterThePromptAndUpperCasesUnlessLeftWithEsc) {
  struct Case {
    Key last;
    FieldExitKey exit;
    const char* value;
  };
  const Case cases[] = {
      {key::kEnter, FieldExitKey::Enter, "AB "},
      {key::kUp, FieldExitKey::Up, "AB "},
      {key::kEsc, FieldExitKey::Esc, "ab "},
  };
  for (const auto& c : cases) {
    test::Harness h;
    // Of the typed a, x and b only a and b land, so x is outside the "ab" this field takes.
    h.Keys({key::Typed('a'), key::Typed('x'), key::Typed('b'), c.last});
    std::string value = "   ";
    FieldExitKey exit = FieldExitKey::CtrlA;
    EXPECT_TRUE(h.RunCode(
        [&] { exit = PromptField(h.ctx, "Name:", 4, 10, "ab", value, 15, FieldExitKey::Down); }));
    EXPECT_EQ(exit, c.exit);
    EXPECT_EQ(value, c.value) << static_cast<int>(c.exit);
    EXPECT_EQ(h.Text(4, 10, 5), "Name:");
    EXPECT_EQ(h.Text(4, 16, 3), "ab ") << "the field one column after the prompt";
  }
}

TEST(PromptField, KeysAboveTheHighestExitDoNotEndIt) {
  test::Harness h;
  h.Keys({key::kTab, key::kDown});
  std::string value = " ";
  EXPECT_FALSE(
      h.RunCode([&] { PromptField(h.ctx, "Set:", 4, 10, "01", value, 15, FieldExitKey::Enter); }));
}

}  // namespace
}  // namespace pk
