#include "app/global_keys.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/harness.h"
#include "ui/message_window.h"

namespace pk {
namespace {

bool ShowsMainMenuOnly(const test::Harness& h) {
  return h.Text(12, 21, 16) == "1. Edit Preset  " &&
         h.Dump().find("MIDI port") == std::string::npos;
}

TEST(GlobalKeys, F1InTheMainMenuSendsTheAuditionPresetAndTheTestNotes) {
  test::Harness h;
  h.EnableMidi();
  h.Keys({key::kF1});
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
  EXPECT_NE(h.Dump().find("MIDI port capture: device unplugged. MIDI output is off now."),
            std::string::npos)
      << h.Dump();
  EXPECT_NE(h.Dump().find("Press any key."), std::string::npos);
}

constexpr const char* kPlayingFoot = " Playing the test phrase... (any key is kept)";
constexpr const char* kOffFoot = " MIDI output off: turn it on in 5. Configure, or use --midi-out.";

TEST(GlobalKeys, F1ShowsThePhraseOnTheFootLineWhileItPlays) {
  test::Harness h;
  h.EnableMidi();
  std::string shownAtFirstNote;
  h.midiLog->onSend = [&](const std::vector<std::uint8_t>& message) {
    if (shownAtFirstNote.empty() && message.size() == 3) shownAtFirstNote = h.ShownRow(25);
  };
  h.Keys({key::kF1});
  EXPECT_FALSE(h.Run());
  // Shown on the terminal, not only written into the grid: nothing else repaints then.
  EXPECT_EQ(shownAtFirstNote, kPlayingFoot);
  EXPECT_EQ(h.clock.TotalSlept().count(), 4873LL * 794) << "the whole phrase";
  EXPECT_EQ(h.ShownRow(25), " MIDI output: capture");
  EXPECT_EQ(h.Attr(25, 1), 0x1F);  // the bright colours of a start without settings
}

TEST(GlobalKeys, F1AndF2WithOutputOffSaySoAndWaitForNothing) {
  struct Case {
    std::vector<Key> keys;
    const char* foot;
    int attribute;
  };
  const Case cases[] = {
      {{key::kF1}, " MIDI output is off: nothing to play.", 0x4F},
      {{key::kF2}, " MIDI output is off: nothing to play.", 0x4F},
      {{key::kF1, key::Typed('x')}, kOffFoot, 0x1F},  // the next key takes the notice away
  };
  for (const auto& c : cases) {
    test::Harness h;
    h.ctx.settings.playerCommand = "aplaymidi";
    h.ctx.settings.altMidArgument = "/m/bach";
    for (const auto& k : c.keys) h.terminal.keys.push_back(k);
    EXPECT_FALSE(h.Run());
    EXPECT_EQ(h.ShownRow(25), c.foot) << c.keys.size();
    EXPECT_EQ(h.Attr(25, 1), c.attribute) << c.keys.size();
    EXPECT_TRUE(h.clock.sleeps.empty()) << c.keys.size();
    EXPECT_TRUE(h.runner.runs.empty()) << c.keys.size();
  }
}

// Without an alternate file F2 would only send the audition preset and leave the user
// waiting for music: the foot line says why nothing plays.
TEST(GlobalKeys, F2WithoutAnAlternateFileSaysNoneIsSet) {
  for (const char* alternate : {"", "   "}) {
    test::Harness h;
    h.EnableMidi();
    h.ctx.settings.playerCommand = "aplaymidi";
    h.ctx.settings.altMidArgument = alternate;
    h.Keys({key::kF2});
    EXPECT_FALSE(h.Run());
    EXPECT_EQ(h.ShownRow(25), " F2: no alternate MIDI file is set; the configure screen sets one.")
        << '"' << alternate << '"';
    EXPECT_TRUE(h.runner.runs.empty());
    EXPECT_TRUE(h.MidiBytes().empty());
  }
}

// The menu put back after F1 was kept while the output was on; the foot line must say
// what is true afterwards.
TEST(GlobalKeys, APortFailingInThePhraseStopsItAndTheFootLineSaysOutputIsOff) {
  test::Harness h;
  h.EnableMidi();
  h.midiLog->onSend = [&h](const std::vector<std::uint8_t>& message) {
    if (message.size() == 3) h.midiLog->failNextSend = true;  // the first note will not end
  };
  h.Keys({key::kF1, key::Typed('x')});
  EXPECT_FALSE(h.Run());
  EXPECT_FALSE(h.ctx.midi.Enabled());
  EXPECT_TRUE(ShowsMainMenuOnly(h)) << h.Dump();
  EXPECT_EQ(h.ShownRow(25), kOffFoot);
  EXPECT_EQ(h.clock.TotalSlept().count(), 301LL * 794) << "only the first note's length";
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
