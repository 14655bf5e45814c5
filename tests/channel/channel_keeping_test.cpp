/*
 * Checks how the channel editor keeps and sends settings: F5 sending all channels, loading a
 * damaged file, reporting a failed write, and auditioning the selected channel with F1 and F2.
 * Varied gives each channel its own values, so a message for the wrong channel or out of order
 * shows. ChannelDesk supplies a logged MIDI output and a temporary program directory. The
 * output-off test builds the editor on a bare SoundHarness instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/channel_desk.h"
#include "platform/keys.h"

namespace pk {
namespace {

using test::ChannelDesk;

ChannelSettings Varied() {
  ChannelSettings settings = DefaultChannelSettings();
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    ChannelRecord& record = ChannelOf(settings, channel);
    char digits[3];
    // Two hex digits of channel * 7. Channel 6 gets 42 = 2A, which the box later shows as Vol: 42;
    // channel 16 gets 112 = 70.
    std::snprintf(digits, sizeof digits, "%02X", channel * 7);
    record.volume = std::string("07") + digits;
    record.controller1 = "5B";
    record.amount1 = digits;
    // Channels 3, 6, 9, 12 and 15 are switched off.
    if (channel % 3 == 0) record.enable = "0000";
  }
  return settings;
}

TEST(ChannelKeeping, SendAllSendsEveryChannelsMessages) {
  ChannelDesk desk;
  desk.Keep(Varied());
  std::vector<std::string> footWhileSending;
  // Records the foot line as each message goes out, so the progress text can be checked during the
  // send.
  desk.h.midiLog->onSend = [&](const std::vector<std::uint8_t>&) {
    footWhileSending.push_back(desk.h.ctx.foot.Text());
  };
  // Down moves the selection to channel 5 first, to show that F5 neither needs nor changes the
  // selection.
  EXPECT_FALSE(desk.Run({key::kDown, key::kF5}));
  std::vector<std::string> expected;
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    for (const auto& message : ChannelMessages(ChannelOf(Varied(), channel), channel)) {
      expected.push_back(message);
    }
  }
  EXPECT_EQ(desk.Messages(), expected);
  EXPECT_EQ(desk.Box(6)[1], "│Vol:  42 Pan: 64 │");  // shown as kept
  EXPECT_EQ(desk.Highlighted(), std::set<int>{5});
  EXPECT_NE(desk.h.ctx.foot.Text().find("were sent"), std::string::npos);
  ASSERT_EQ(footWhileSending.size(), expected.size());
  // ChannelMessages gives five messages per channel, so index 5 is the first message of channel 2.
  EXPECT_NE(footWhileSending[5].find("channel 2 of 16"), std::string::npos) << footWhileSending[5];
}

TEST(ChannelKeeping, SendAllWithOutputOffSaysSo) {
  test::SoundHarness h;
  test::TempDir dir;
  h.ctx.settings.programDirectory = dir.Path();
  h.Keys({key::kF5});
  // With no MIDI output set up, F5 must say in the foot line that output is off.
  EXPECT_FALSE(h.RunCode([&] { ChannelEditor(h.ctx); }));
  EXPECT_NE(h.ctx.foot.Text().find("off"), std::string::npos) << h.ctx.foot.Text();
}

TEST(ChannelKeeping, DamagedFileGivesDefaultsAndAMessage) {
  // A wrong version, bytes that are not text, and a good file cut after 200 bytes.
  const std::string damaged[] = {"Patchkeeper channels 7\n", "garbage\x01\x02",
                                 ChannelFileText(Varied()).substr(0, 200)};
  for (const auto& text : damaged) {
    ChannelDesk desk;
    desk.dir.Write("PKCHAN.CFG", text);
    EXPECT_FALSE(desk.Run({}));
    EXPECT_NE(desk.ShownDump().find("PKCHAN.CFG"), std::string::npos) << desk.ShownDump();
    // 'x' closes the message naming the file and Esc then leaves the editor.
    EXPECT_TRUE(desk.Run({key::Typed('x'), key::kEsc}));
    EXPECT_EQ(desk.Box(8)[1], "│Vol: 100 Pan: 64 │");
    EXPECT_EQ(desk.Highlighted(), std::set<int>{1});
    EXPECT_EQ(test::ReadAll(desk.dir / "PKCHAN.CFG"), text);  // nothing changed: left alone
  }
}

TEST(ChannelKeeping, AFailedWriteIsShown) {
  ChannelDesk desk;
  desk.dir.Write("blocked", "x");
  // Pointing the program directory through a regular file makes both the load and the save fail.
  desk.h.ctx.settings.programDirectory = desk.dir / "blocked/";
  // The first key closes the message that the file cannot be read there either.
  EXPECT_FALSE(desk.Run({key::Typed('x'), key::kEnter, key::kMinus, key::kEnter}));
  EXPECT_NE(desk.ShownDump().find("could not be kept"), std::string::npos) << desk.ShownDump();
}

TEST(ChannelKeeping, AuditionPlaysOnTheChannelWithoutAPreset) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    bool player;
    int runs;
  };
  using namespace key;
  // Down selects channel 5 before each audition. F1, and F2 without a player, play notes on the
  // output. F2 with a player runs it once instead.
  const Case cases[] = {
      {"F1 in the grid", {kDown, kF1}, false, 0},
      {"F1 in a field", {kDown, kEnter, kTab, kF1}, false, 0},
      {"F2 without a player", {kDown, kF2}, false, 0},
      {"F2 with a player", {kDown, kEnter, kF2}, true, 1},
  };
  for (const auto& c : cases) {
    ChannelDesk desk;
    if (c.player) {
      desk.h.ctx.settings.playerCommand = "player";
      // Write returns the path of ALT.MID, and the resize cuts off its last four characters,
      // ".MID".
      desk.h.ctx.settings.altMidArgument = desk.dir.Write("ALT.MID", "MThd") + "";
      desk.h.ctx.settings.altMidArgument.resize(desk.h.ctx.settings.altMidArgument.size() - 4);
    }
    for (Key k : c.keys) desk.h.terminal.keys.push_back(k);
    EXPECT_FALSE(desk.Run({})) << c.what;
    int notes = 0;
    for (const auto& message : desk.h.midiLog->messages) {
      EXPECT_NE(message.size(), 265u) << c.what;     // no preset dump
      EXPECT_NE(message[0] & 0xF0, 0xC0) << c.what;  // no program change
      if ((message[0] & 0xF0) == 0x90) {
        // Neither a preset dump (265 bytes) nor a program change may go out, so the audition plays
        // whatever the channel already has.
        EXPECT_EQ(message[0], 0x94) << c.what;  // channel 5 (status 148)
        ++notes;
      }
    }
    // Notes go out exactly when no player was run.
    EXPECT_EQ(notes > 0, c.runs == 0) << c.what;
    EXPECT_EQ(static_cast<int>(desk.h.runner.runs.size()), c.runs) << c.what;
  }
}

}  // namespace
}  // namespace pk
