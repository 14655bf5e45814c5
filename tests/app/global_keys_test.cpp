#include "app/global_keys.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/harness.h"
#include "ui/message_window.h"

namespace pk {
namespace {

TEST(GlobalKeys, F1InTheMainMenuSendsTheAuditionPresetAndTheTestNotes) {
  test::Harness h;
  h.EnableMidi();
  h.Keys({key::F(1)});
  h.Run();
  const auto bytes = h.MidiBytes();
  ASSERT_GT(bytes.size(), 268u);
  EXPECT_EQ(bytes[0], 0xF0);
  EXPECT_EQ(bytes[53], 0x01);  // sample 1 as the primary instrument
  EXPECT_EQ(bytes[54], 0x0A);
  EXPECT_EQ(bytes[264], 0xF7);
  EXPECT_EQ(bytes[265], 0x90);
  EXPECT_EQ(bytes[266], 0x24);
}

TEST(GlobalKeys, AFailingPortTurnsOutputOffAndSaysSoUntilAKey) {
  test::Harness h;
  h.EnableMidi();
  h.midiLog->failNextSend = true;
  // Ends while the message waits for its key.
  EXPECT_FALSE(h.RunCode([&] { h.ctx.hooks.auditionF1(); }));
  EXPECT_FALSE(h.ctx.midi.Enabled());
  EXPECT_NE(h.Dump().find("MIDI port capture: device unplugged"), std::string::npos) << h.Dump();
  EXPECT_NE(h.Dump().find("Press any key."), std::string::npos);
}

TEST(MessageWindow, WrapsLongTextAndGivesTheScreenBackAfterAKey) {
  test::Harness h;
  h.ctx.screen.PutText(12, 1, std::string(80, 'x'), 0x1E);
  const Grid before = h.ctx.screen.Cells();
  const std::string longText(70, 'a');
  h.terminal.keys.clear();
  EXPECT_FALSE(h.RunCode([&] { ShowMessage(h.ctx, "Title", "short " + longText); }));
  EXPECT_NE(h.Dump().find("short"), std::string::npos);
  EXPECT_NE(h.Dump().find(std::string(60, 'a')), std::string::npos);
  EXPECT_NE(h.Dump().find("[Title]"), std::string::npos);

  h.ctx.screen.SetCells(before);
  h.Keys({key::kEsc});
  EXPECT_TRUE(h.RunCode([&] { ShowMessage(h.ctx, "Title", "text"); }));
  EXPECT_TRUE(h.ctx.screen.Cells() == before);
}

}  // namespace
}  // namespace pk
