/*
 * Drives the channel editor through a ChannelDesk with scripted keys and checks editing inside one
 * channel's box: which MIDI messages go out, in order, and what the box then shows. Each FieldCase
 * queues its keys in the terminal before the run, so they all play out in one Run call.
 * RunFieldCase then compares the logged messages and one line of the chosen channel's box. The
 * cases cover steps sent at once, values held at their ends, Tab walking the fields, leaving a
 * field, the editing colours and F7.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/channel_desk.h"
#include "platform/keys.h"

namespace pk {
namespace {

using test::ChannelDesk;
using test::kChannel1On;

// One scripted edit, started from fresh settings: the keys to press, every message expected in
// order, and the text expected on one line of one box; most cases use channel 1 and leave the last
// member out.
struct FieldCase {
  const char* what;
  std::vector<Key> keys;
  std::vector<std::string> sent;
  int boxLine;  // of channel `channel`, 0-4
  std::string shown;
  int channel = 1;
};

// Keep writes the starting settings before the editor opens, so ValuesStayInRange can begin from a
// changed volume and pan. Run gets no keys because the case's keys are already queued.
void RunFieldCase(const FieldCase& c, const ChannelSettings& start = DefaultChannelSettings()) {
  ChannelDesk desk;
  desk.Keep(start);
  for (Key k : c.keys) desk.h.terminal.keys.push_back(k);
  EXPECT_FALSE(desk.Run({})) << c.what;
  EXPECT_EQ(desk.Messages(), c.sent) << c.what;
  // Box returns five lines: 0 is the title holding the switch, 1 to 3 are the field lines and 4 is
  // the bottom border.
  EXPECT_EQ(desk.Box(c.channel)[static_cast<std::size_t>(c.boxLine)], c.shown) << c.what;
}

TEST(ChannelFields, StepsAreSentAtOnce) {
  using namespace key;
  // Every step is sent as it happens, and so is the field being left. For example, Enter Tab Left
  // sends the switch on leaving it, then volume 100 - 10 = 90, which is 5A. With seven Plus
  // presses on the first controller, each press sends B0 0n 00 for n = 1 to 7. Channel 12 is
  // reached by Up (1 to 13) and Left (13 to 12). On channel 16 (status BF), Right on the last
  // amount raises 0 by 10 to 0A.
  const FieldCase cases[] = {
      {"switch stays on", {kEnter, kPlus}, {kChannel1On}, 0, "╒[ Channel 1: On ]╕"},
      {"switch off",
       {kEnter, kPlus, kMinus},
       {kChannel1On, "F01804000300030000F7"},
       0,
       "╒[ Channel 1:Off ]╕"},
      {"volume down by 10",
       {kEnter, kTab, kLeft},
       {kChannel1On, "B0075A"},
       1,
       "│Vol:  90 Pan: 64 │"},
      {"Up on the switch goes to the pan",
       {kEnter, kUp, kPlus},
       {kChannel1On, "B00A41"},
       1,
       "│Vol: 100 Pan: 65 │"},
      {"controller 7 with amount 0 leaves the volume shown",
       {kEnter, kTab, kTab, kTab, kPlus, kPlus, kPlus, kPlus, kPlus, kPlus, kPlus},
       {kChannel1On, "B00764", "B00A40", "B00100", "B00200", "B00300", "B00400", "B00500", "B00600",
        "B00700"},
       2,
       "│Ctr#:  7 Amt:  0 │"},
      {"two-digit channel: the switch one column on",
       {kUp, kLeft, kEnter, kMinus},
       {"F018040003"
        "0B03"
        "0000"
        "F7"},
       0,
       "╒[ Channel 12:Off]╕",
       12},
      {"second amount on channel 16",
       {kLeft, kEnter, kUp, kDown, kDown, kDown, kDown, kRight},
       {"F018040003"
        "0F03"
        "0100"
        "F7",
        "BF0A40", "BF0000", "BF0000", "BF0000", "BF000A"},
       3,
       "│Ctr#:  0 Amt: 10 │",
       16},
  };
  // The same default start serves every case here.
  for (const auto& c : cases) RunFieldCase(c);
}

TEST(ChannelFields, ValuesStayInRange) {
  ChannelSettings start = DefaultChannelSettings();
  // Near the top and bottom of their ranges, so one Right (+10) or Left (-10) would pass 127 or 0
  // if not held.
  ChannelOf(start, 1).volume = "0778";  // 120
  ChannelOf(start, 1).pan = "0A05";     // 5
  using namespace key;
  // Right on 120 stops at 127 (7F). Left on 5 stops at 0 (00). The switch already off still sends
  // its off message on each Minus and on Left.
  const FieldCase cases[] = {
      {"Right on 120", {kEnter, kTab, kRight}, {kChannel1On, "B0077F"}, 1, "│Vol: 127 Pan:  5 │"},
      {"Left on 5",
       {kEnter, kTab, kTab, kLeft},
       {kChannel1On, "B00778", "B00A00"},
       1,
       "│Vol: 120 Pan:  0 │"},
      {"below 0 on the switch",
       {kEnter, kMinus, kMinus, kLeft},
       {"F01804000300030000F7", "F01804000300030000F7", "F01804000300030000F7"},
       0,
       "╒[ Channel 1:Off ]╕"},
  };
  for (const auto& c : cases) RunFieldCase(c, start);
}

TEST(ChannelFields, EveryTabSendsTheFieldLeftAndTheRingCloses) {
  ChannelDesk desk;
  // The seven fields form a ring, so seven Tabs come back to the switch and the Minus turns it
  // off. The two controller-amount pairs both send B0 00 00: each controller and amount field
  // sends its whole pair.
  EXPECT_FALSE(desk.Run({key::kEnter, key::kTab, key::kTab, key::kTab, key::kTab, key::kTab,
                         key::kTab, key::kTab, key::kMinus}));
  const std::vector<std::string> sent = {kChannel1On, "B00764", "B00A40", "B00000",
                                         "B00000",    "B00000", "B00000", "F01804000300030000F7"};
  EXPECT_EQ(desk.Messages(), sent);
}

TEST(ChannelFields, EnterEscAndAltSReturnToTheGrid) {
  // Each of these keys leaves the field. The volume field sends B00764 as it is left, and the box
  // returns to the grid's selected colours.
  for (Key out : {key::kEnter, key::kEsc, key::kAltS}) {
    ChannelDesk desk;
    EXPECT_FALSE(desk.Run({key::kEnter, key::kTab, out}));
    EXPECT_EQ(desk.BoxAttr(1), test::kSelectedAttr);
    EXPECT_EQ(desk.Messages(), (std::vector<std::string>{kChannel1On, "B00764"}));
    // The next key is the grid's again.
    EXPECT_FALSE(desk.Run({key::kTab}));
    // The Tab moves the grid selection from channel 1 to 2 instead of to another field.
    EXPECT_EQ(desk.Highlighted(), std::set<int>{2});
  }
}

TEST(ChannelFields, WhileEditingTheBoxIsInTheEditingColours) {
  ChannelDesk desk;
  // Enter opens the selected box with the switch as its first field.
  EXPECT_FALSE(desk.Run({key::kEnter}));
  EXPECT_EQ(desk.BoxAttr(1), test::kEditingAttr);
  EXPECT_EQ(desk.h.Attr(2, 2 + 13), 0x70);  // the switch selected: black on light grey
  EXPECT_EQ(desk.Highlighted(), std::set<int>{1});
}

// F7 in a field puts the whole channel back, the field being edited included, and sends
// that field's default; the other fields reach the board when they are edited or sent.
TEST(ChannelFields, F7GivesTheFieldBeingEditedItsDefaultToo) {
  ChannelDesk desk;
  EXPECT_TRUE(
      desk.Run({key::kEnter, key::kMinus, key::kTab, key::kLeft, key::kF7, key::kEsc, key::kEsc}));
  EXPECT_EQ(desk.Box(1)[0], "╒[ Channel 1: On ]╕");
  EXPECT_EQ(desk.Box(1)[1], "│Vol: 100 Pan: 64 │");
  const std::vector<std::string> sent = {"F01804000300030000F7", "F01804000300030000F7", "B0075A",
                                         "B00764", "B00764"};
  EXPECT_EQ(desk.Messages(), sent);
  // What was saved equals the defaults because F7 put back the switch as well as the volume.
  EXPECT_EQ(LoadChannelSettings(desk.dir.Path()).settings, DefaultChannelSettings());
}

}  // namespace
}  // namespace pk
