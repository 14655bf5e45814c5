/*
 * Checks that channel edits survive a restart. Two harnesses share one temporary program
 * directory: the first edits a channel and leaves, and the second, started afresh, must show the
 * changed volume.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

TEST(ChannelKeeping, ChangesAreThereWhenTheProgramStartsAgain) {
  test::TempDir dir;
  {
    // The inner scope ends this harness before the second one starts in the same directory.
    test::Harness h;
    h.ctx.settings.programDirectory = dir.Path();
    // Entry 2, channel 3, volume down by 10, back to the grid and the main menu.
    h.Keys({key::Typed('2'), key::kTab, key::kTab, key::kEnter, key::kTab, key::kLeft, key::kEnter,
            key::kEsc});
    EXPECT_FALSE(h.Run());
    EXPECT_NE(h.Row(13).find("Edit Channel"), std::string::npos) << h.Dump();
  }
  test::Harness h;
  h.ctx.settings.programDirectory = dir.Path();
  h.Keys({key::Typed('2')});
  EXPECT_FALSE(h.Run());
  // Only the edited channel's box shows 90; the box beside it keeps 100.
  EXPECT_EQ(h.Text(3, 40, 19), "│Vol:  90 Pan: 64 │") << h.Dump();
  EXPECT_EQ(h.Text(3, 21, 19), "│Vol: 100 Pan: 64 │");
}

}  // namespace
}  // namespace pk
