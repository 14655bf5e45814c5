/*
 * Checks the channel editor's grid of 16 boxes: the opening screen, moving the selection, F7
 * outside a field and the help window. Each ChannelDesk starts from the defaults. Keys are queued
 * in the terminal before Run({}) or passed to Run directly. Moving the selection must send
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/channel_desk.h"
#include "midi/midi_status.h"
#include "platform/keys.h"

namespace pk {
namespace {

using test::ChannelDesk;

TEST(ChannelGrid, OpensWithDefaultsAndChannelOneSelected) {
  ChannelDesk desk;
  EXPECT_FALSE(desk.Run({}));
  EXPECT_NE(desk.h.Row(1).find("[Set Channel Parameters]"), std::string::npos);
  // Channels below 10 get one space more before the bracket, so every title ends in the same
  // column. The two Text checks pin where the boxes of channels 10 and 16 are drawn.
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    const std::string number = std::to_string(channel);
    const std::vector<std::string> expected = {
        "╒[ Channel " + number + ": On" + (channel < 10 ? " ]╕" : "]╕"),
        "│Vol: 100 Pan: 64 │",
        "│Ctr#:  0 Amt:  0 │",
        "│Ctr#:  0 Amt:  0 │",
        "╘═════════════════╛",
    };
    EXPECT_EQ(desk.Box(channel), expected) << channel;
  }
  EXPECT_EQ(desk.h.Text(12, 21, 19), "╒[ Channel 10: On]╕");
  EXPECT_EQ(desk.h.Text(17, 59, 19), "╒[ Channel 16: On]╕");
  EXPECT_EQ(desk.Highlighted(), std::set<int>{1});
  EXPECT_EQ(desk.BoxAttr(1), test::kSelectedAttr);
  EXPECT_TRUE(desk.Messages().empty());
}

TEST(ChannelGrid, SelectionKeysWrapAroundTheGrid) {
  struct Case {
    std::vector<Key> keys;
    int selected;
  };
  using namespace key;
  // Up and Down move by four and wrap in the same column: 1 goes to 5, 9 and 13, Tab to 14, and
  // Down to 2. Up from 1 gives 13. Left, Right, Tab and Shift-Tab move by one, with 16 and 1
  // joined.
  const Case cases[] = {
      {{kDown, kDown, kDown, kTab, kDown}, 2},  // Down from 14
      {{kTab, kTab, kUp}, 15},                  // Up from 3
      {{kLeft, kTab}, 1},                       // Tab from 16
      {{kShiftTab}, 16},
      {{kLeft}, 16},
      {{kRight, kRight}, 3},
      {{kUp}, 13},
      {{kDown, kDown, kDown, kDown}, 1},
      {{kTab, kShiftTab}, 1},
      {{Typed('x'), kHome, kF3}, 1},  // other keys do nothing
  };
  for (const auto& c : cases) {
    ChannelDesk desk;
    for (Key k : c.keys) desk.h.terminal.keys.push_back(k);
    EXPECT_FALSE(desk.Run({}));
    EXPECT_EQ(desk.Highlighted(), std::set<int>{c.selected}) << c.selected;
    EXPECT_TRUE(desk.Messages().empty());
  }
}

TEST(ChannelGrid, F7RestoresTheBoxButSendsNothing) {
  ChannelDesk desk;
  // The two B0075A messages come from Left and from Esc leaving the field. F7 in the grid shows
  // volume 100 again but sends nothing.
  EXPECT_FALSE(desk.Run({key::kEnter, key::kTab, key::kLeft, key::kEsc, key::kF7}));
  EXPECT_EQ(desk.Box(1)[1], "│Vol: 100 Pan: 64 │");
  EXPECT_EQ(desk.BoxAttr(1), test::kSelectedAttr);
  const std::vector<std::string> sent = {test::kChannel1On, "B0075A", "B0075A"};
  EXPECT_EQ(desk.Messages(), sent);
}

TEST(ChannelGrid, HelpWindowOpensAndLeavesTheScreenAsItWas) {
  // In the grid and inside a field being edited.
  const std::vector<Key> before[] = {{}, {key::kEnter, key::kTab}};
  for (const auto& keys : before) {
    // Three desks take the same keys: plain never opens help, open stops with help shown, and
    // closed opens it with F10 and closes it with 'x'.
    ChannelDesk plain, open, closed;
    for (ChannelDesk* desk : {&plain, &open, &closed}) {
      for (Key k : keys) desk->h.terminal.keys.push_back(k);
    }
    EXPECT_FALSE(plain.Run({}));
    EXPECT_FALSE(open.Run({key::kF10}));
    EXPECT_FALSE(closed.Run({key::kF10, key::Typed('x')}));

    const std::string help = open.ShownDump();
    for (const char* line : {"[Help]", "Move the cursor keys around to select a channel to edit.",
                             " GREY \" + \" and \" - \" keys (to increment by 1) or CURSOR LEFT",
                             "     F5  -- Send all 16 channels' settings to the board."}) {
      EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
    }
    // The high four bits of the attribute hold the background colour, and 4 is red in the
    // text-mode palette.
    EXPECT_EQ(open.ShownAttr(4, 7) >> 4, 4);  // on red
    EXPECT_EQ(closed.h.Dump(), plain.h.Dump());
    // Comparing cells as well as the text dump checks that the colours under the help window come
    // back too.
    EXPECT_TRUE(closed.h.ctx.screen.Cells() == plain.h.ctx.screen.Cells());
  }
}

}  // namespace
}  // namespace pk
