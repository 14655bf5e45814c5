/*
 * Checks SteppedSample, which maps a key pressed in a sample browser to the sample it moves to.
 * The result is bounded below by the caller's first sample and above by 255, and keys that do not
 * step give no value.
 */
#include "sound/sample_stepping.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// Both browsers step alike and keep their own first sample: 1 for the audition (sample 0
// sounds nothing), 0 for the preset page's select.
TEST(SampleStepping, MovesWithinTheBrowsersRange) {
  struct Case {
    FieldExitKey pressed;
    int sample;
    int first;
    int expected;
  };
  using enum FieldExitKey;
  // Up steps back one but not below first; Down steps on one, up to 255. PgUp jumps to first and
  // PgDn to 255. Tab goes to 128, from 7 or from 0. Shift-Tab adds ten, 20 to 30, stopping at 255
  // from 250.
  const Case cases[] = {
      {Up, 5, 1, 4},           {Up, 1, 1, 1},           {Up, 0, 0, 0},     {Up, 1, 0, 0},
      {Down, 5, 0, 6},         {Down, 255, 1, 255},     {PgUp, 200, 1, 1}, {PgUp, 200, 0, 0},
      {PgDn, 3, 1, 255},       {Tab, 7, 1, 128},        {Tab, 0, 0, 128},  {ShiftTab, 20, 0, 30},
      {ShiftTab, 250, 1, 255}, {ShiftTab, 255, 0, 255},
  };
  for (const auto& c : cases) {
    const auto stepped = SteppedSample(c.pressed, c.sample, c.first);
    ASSERT_TRUE(stepped.has_value()) << static_cast<int>(c.pressed);
    EXPECT_EQ(*stepped, c.expected) << static_cast<int>(c.pressed) << " from " << c.sample;
  }
}

TEST(SampleStepping, OtherKeysMoveNowhere) {
  // Leaving and function keys give no value, including the key FunctionExitKey builds from F1 and
  // 2.
  for (const FieldExitKey pressed :
       {FieldExitKey::Esc, FieldExitKey::Enter, FieldExitKey::CtrlEnter, FieldExitKey::CtrlG,
        FieldExitKey::F1, FunctionExitKey(FieldExitKey::F1, 2)}) {
    EXPECT_FALSE(SteppedSample(pressed, 40, 1).has_value()) << static_cast<int>(pressed);
  }
}

}  // namespace
}  // namespace pk
