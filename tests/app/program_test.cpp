#include "app/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/shell_dialogs.h"
#include "platform/keys.h"
#include "preset/dump_layout.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

bool ShowsMainMenu(const test::Harness& h) {
  return h.Text(2, 23, 39) == "Patchkeeper 1.0 -- Librarian and Editor" &&
         h.Text(12, 21, 16) == "1. Edit Preset  ";
}

bool ShowsQuitWindow(const test::Harness& h) {
  return h.Text(12, 11, 24) == " ** Quit Patchkeeper ***" &&
         h.Text(13, 11, 24) == " **                  ***" &&
         h.Text(15, 15, 19) == "Are you sure? (Y/N)";
}

void AddBank(const test::TempDir& dir, const std::string& name) {
  dir.Write(name, std::string(265, 'x'));
}

TEST(Harness, RunsTheProgramUntilTheScriptEnds) {
  test::Harness h;
  EXPECT_FALSE(h.Run());
  EXPECT_EQ(h.Text(2, 23, 39), "Patchkeeper 1.0 -- Librarian and Editor");
  EXPECT_EQ(h.Text(12, 21, 16), "1. Edit Preset  ");
}

TEST(Program, StartsWithTheMainMenuAndAResetPort) {
  test::Harness h;
  h.EnableMidi();
  h.ctx.settings.colourOffset = 0;
  EXPECT_FALSE(h.Run());
  EXPECT_TRUE(ShowsMainMenu(h));
  EXPECT_EQ(h.Attr(12, 21), 0x37);
  EXPECT_EQ(h.ctx.screen.Cursor(), CursorShape::Hidden);
  EXPECT_EQ(h.midiLog->resets, 1);
  EXPECT_TRUE(h.midiLog->messages.empty());
}

// Whatever status a caller left behind, the menus' test notes go out on channel 1.
TEST(Program, MenuTestNotesPlayOnChannelOne) {
  test::Harness h;
  h.EnableMidi();
  h.ctx.noteOnStatus = 0x95;
  h.Keys({key::kF1});
  EXPECT_FALSE(h.Run());
  const auto& messages = h.midiLog->messages;
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[1], (std::vector<std::uint8_t>{0x90, 0x24, 0x40}));
}

TEST(Program, FootLineNamesTheOutputOrSaysHowToTurnItOn) {
  struct Case {
    bool midi;
    int colourOffset;
    const char* foot;
    int attribute;
  };
  const Case cases[] = {
      {true, 0, " MIDI output: capture", 0x17},
      {false, 8, " MIDI output off: turn it on in 5. Configure, or use --midi-out.", 0x1F},
  };
  for (const auto& c : cases) {
    test::Harness h;
    if (c.midi) h.EnableMidi();
    h.ctx.settings.colourOffset = c.colourOffset;
    EXPECT_FALSE(h.Run());
    EXPECT_TRUE(ShowsMainMenu(h));
    EXPECT_EQ(h.RowTrimmed(25), c.foot);
    EXPECT_EQ(h.ShownRow(25), c.foot);
    EXPECT_EQ(h.Attr(25, 80), c.attribute);
  }
}

TEST(Program, SettingsFixTheColourOffset) {
  test::Harness h;
  h.ctx.settings.colourOffset = 8;
  EXPECT_FALSE(h.Run());
  EXPECT_EQ(h.Attr(12, 21), 0x3F);
}

TEST(Program, QuitAsksFirst) {
  struct Case {
    std::vector<Key> keys;
    bool quits;
  };
  using namespace key;
  // Alt-2 has the number of "y" (121): still not a yes.
  const Case cases[] = {
      {{kEsc, Typed('y')}, true},       {{kEsc, Typed('Y')}, true},
      {{Typed('6'), Typed('y')}, true}, {{kUp, kEnter, Typed('y')}, true},
      {{kEsc, Typed('n')}, false},      {{kEsc, kEsc}, false},
      {{kEsc, kEnter}, false},          {{kEsc, kF1}, false},
      {{kEsc, Typed('x')}, false},      {{kEsc, kAlt2}, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    test::Harness h;
    for (const auto& k : cases[i].keys) h.terminal.keys.push_back(k);
    EXPECT_EQ(h.Run(), cases[i].quits) << "case " << i;
    if (cases[i].quits) {
      EXPECT_EQ(h.exitStatus, 0) << "case " << i;
      for (int row = 1; row <= kScreenRows; ++row) {
        EXPECT_EQ(h.RowTrimmed(row), "") << "case " << i;
        for (int column = 1; column <= kScreenColumns; ++column) {
          ASSERT_EQ(h.Attr(row, column), 0x07) << "case " << i;
        }
      }
    } else {
      EXPECT_TRUE(ShowsMainMenu(h)) << "case " << i;
      EXPECT_FALSE(ShowsQuitWindow(h)) << "case " << i;
      EXPECT_EQ(h.Text(17, 21, 7), "6. Quit") << "case " << i;
      EXPECT_EQ(h.Attr(17, 21), 0x3F) << "case " << i;  // still highlighted
    }
  }
}

TEST(Program, QuitWindow) {
  test::Harness h;
  h.ctx.settings.colourOffset = 0;
  h.Keys({key::kEsc});
  EXPECT_FALSE(h.Run());
  EXPECT_TRUE(ShowsQuitWindow(h));
  EXPECT_EQ(h.Text(11, 9, 30), "╒════════════════════════════╕");
  EXPECT_EQ(h.Text(14, 9, 30), "│                            │");
  EXPECT_EQ(h.Text(16, 9, 30), "╘════════════════════════════╛");
  EXPECT_EQ(h.Attr(12, 12), 0x07);
  EXPECT_EQ(h.Attr(11, 9), 0x07);
}

// A terminal that keeps what it last showed: a terminal without an alternate screen
// keeps exactly that on display once the program has gone.
class ShowingTerminal final : public Terminal {
 public:
  const Screen* screen = nullptr;
  std::deque<Key> keys;
  Grid shown{};

  Key ReadKey() override {
    if (keys.empty()) return key::kNone;
    const Key next = keys.front();
    keys.pop_front();
    return next;
  }
  Key WaitKey() override {
    Present();
    if (keys.empty()) throw test::ScriptEnded();
    return ReadKey();
  }
  void Present() override { shown = screen->Cells(); }
  void Bell() override {}
  bool IsColourAdapter() const override { return true; }
  void Suspend() override {}
  void Resume() override {}
};

TEST(ConfirmQuit, ShowsTheClearedScreenBeforeTheProgramEnds) {
  ShowingTerminal terminal;
  test::FakeClock clock;
  test::FakeRunner runner;
  Context ctx{terminal, clock, runner};
  terminal.screen = &ctx.screen;
  ctx.screen.TextColours(15, 1);
  ctx.screen.PutText(1, 1, "menu", 0x1F);
  terminal.keys = {key::Typed('y')};
  ASSERT_TRUE(ConfirmQuit(ctx));
  for (const Cell& cell : terminal.shown) {
    ASSERT_EQ(cell, (Cell{' ', 0x07}));
  }
}

// After a highlight move the cursor stands in the Information panel: the message must not
// be printed there, over its frame, but read in full in a window of its own.
TEST(Program, EditPresetWithNoBanksSaysSorryAndWaits) {
  test::TempDir dir;
  AddBank(dir, "song.mid");
  test::Harness h;
  h.ctx.settings.bankDirectory = dir.Path();
  h.Keys({key::kDown, key::kUp, key::kEnter});
  EXPECT_FALSE(h.Run());
  EXPECT_EQ(h.Text(11, 20, 3), "╒══");
  EXPECT_EQ(h.Text(12, 20, 39), "│ Sorry, no matching filenames found! │");
  EXPECT_EQ(h.Text(13, 56, 3), "══╛");
  EXPECT_EQ(h.Dump().find("Sorry", h.Dump().find("Sorry") + 1), std::string::npos);

  test::Harness moved;
  moved.Keys({key::kDown, key::kUp});
  EXPECT_FALSE(moved.Run());
  test::Harness after;
  after.ctx.settings.bankDirectory = dir.Path();
  after.Keys({key::kDown, key::kUp, key::kEnter, key::Typed('x')});
  EXPECT_FALSE(after.Run());
  EXPECT_TRUE(after.ctx.screen.Cells() == moved.ctx.screen.Cells()) << after.Dump();
}

TEST(Program, EditPresetListsTheBanksAndEscReturns) {
  test::TempDir dir;
  AddBank(dir, "Strings.pbk");
  AddBank(dir, "BRASS.PBK");
  AddBank(dir, "Organs.SyX");
  AddBank(dir, "notes.txt");
  test::Harness h;
  h.ctx.settings.bankDirectory = dir.Path();
  h.Keys({key::kEnter});
  EXPECT_FALSE(h.Run());
  EXPECT_EQ(h.Text(8, 11, 38), "              PBK Files               ");
  EXPECT_EQ(h.Text(10, 11, 21), "BRASS.PBK    " + h.Text(10, 24, 8));
  EXPECT_EQ(h.Text(10, 42, 6), "   265");
  EXPECT_EQ(h.Text(11, 11, 12), "Organs.SyX  ");
  EXPECT_EQ(h.Text(12, 11, 12), "Strings.pbk ");
  EXPECT_EQ(h.Dump().find("notes.txt"), std::string::npos);

  test::Harness after;
  after.ctx.settings.bankDirectory = dir.Path();
  after.Keys({key::kEnter, key::kEsc});
  EXPECT_FALSE(after.Run());
  EXPECT_TRUE(ShowsMainMenu(after));
  EXPECT_EQ(after.Dump().find("PBK Files"), std::string::npos);
}

TEST(PickBankFile, ReturnsTheBareNameOrNothing) {
  test::TempDir dir;
  AddBank(dir, "My Bank.PBK");
  AddBank(dir, "other.pbk");
  struct Case {
    std::vector<Key> keys;
    std::optional<std::string> result;
  };
  const Case cases[] = {
      {{key::kEnter}, "My Bank.PBK"},
      {{key::kDown, key::kEnter}, "other.pbk"},
      {{key::Typed('2'), key::kEsc}, std::nullopt},  // digits do not choose here
  };
  for (const auto& c : cases) {
    test::Harness h;
    h.ctx.settings.bankDirectory = dir.Path();
    for (const auto& k : c.keys) h.terminal.keys.push_back(k);
    std::optional<std::string> result = "unset";
    EXPECT_TRUE(h.RunCode([&] { result = PickBankFile(h.ctx, "PBK Files"); }));
    EXPECT_EQ(result, c.result);
  }
}

// Entry 1 opens the chosen bank at its preset list; Esc there comes back to the main menu
// with the bank as it was and its backup beside it.
TEST(Program, EditPresetOpensTheChosenBank) {
  const auto bank = test::ReadAll(std::string(PK_TESTDATA_DIR) + "/proteus/Proteus1Presets.syx");
  ASSERT_TRUE(bank);
  test::TempDir dir;
  dir.Write("Proteus1Presets.syx", *bank);
  test::Harness h;
  h.ctx.settings.bankDirectory = dir.Path();
  h.Keys({key::kEnter, key::kEnter});
  EXPECT_FALSE(h.Run());
  EXPECT_EQ(h.Text(8, 18, 17), "Available Presets");
  EXPECT_EQ(h.Text(10, 18, 18), "  65. FMstylePiano");

  // A directory of its own: the run above stopped with the bank open.
  test::TempDir other;
  other.Write("Proteus1Presets.syx", *bank);
  test::Harness after;
  after.ctx.settings.bankDirectory = other.Path();
  after.Keys({key::kEnter, key::kEnter, key::kEsc});
  EXPECT_FALSE(after.Run());
  EXPECT_TRUE(ShowsMainMenu(after)) << after.Dump();
  EXPECT_EQ(test::ReadAll(other / "Proteus1Presets.syx"), bank);
  // Only looked at: no backup, no working copy.
  EXPECT_FALSE(test::ReadAll(other / "Proteus1Presets.BAK"));
  EXPECT_FALSE(test::ReadAll(other / "Proteus1Presets.$$$"));
}

// The road of a typical edit, from the main menu to a new bank on disk: the raised volume
// is heard as preset 0, saved where it was read, and the new bank differs from the old one
// in that byte and the dump's checksum, which follows it (heard and saved alike).
TEST(Program, TypicalEditFromTheMainMenuToANewBank) {
  const auto original =
      test::ReadAll(std::string(PK_TESTDATA_DIR) + "/proteus/Proteus1Presets.syx");
  ASSERT_TRUE(original);
  constexpr std::size_t kVolumeLow = 7 + 2 * 27;  // parameter 27 of dump 1
  ASSERT_LT(static_cast<unsigned char>((*original)[kVolumeLow]), 127);
  test::TempDir dir;
  dir.Write("MYBANK.PBK", *original);
  test::Harness h;
  h.EnableMidi();
  h.ctx.settings.bankDirectory = dir.Path();
  using namespace key;
  // Edit Preset, the bank, preset 1; layer 1, Tab to the volume, "+", F1; Esc, Esc, "Y";
  // Esc on the list; a new name in "Save File As".
  h.Keys({kEnter, kEnter, kEnter, kAlt1, kTab, kTab, kTab, kTab, kPlus, kF1, kEsc, kEsc});
  h.Type("Y");
  h.Keys({kEsc, kCtrlHome});
  h.Type("NEWBANK");
  h.Keys({kEnter});
  EXPECT_FALSE(h.Run());
  EXPECT_TRUE(ShowsMainMenu(h)) << h.Dump();

  std::string expected = *original;
  expected[kVolumeLow] = static_cast<char>(expected[kVolumeLow] + 1);
  expected[kDumpChecksumAt] = static_cast<char>((expected[kDumpChecksumAt] + 1) & 0x7F);
  const std::vector<std::uint8_t> sent = h.MidiBytes();
  ASSERT_GT(sent.size(), 2u + 265u);
  EXPECT_EQ(sent[0], 0xC0);
  EXPECT_EQ(sent[1], 0x00);
  std::string asPresetZero = expected.substr(0, 265);
  asPresetZero[5] = asPresetZero[6] = 0;
  EXPECT_TRUE(std::equal(asPresetZero.begin(), asPresetZero.end(), sent.begin() + 2,
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
      << "the edit copy as preset 0";
  EXPECT_EQ(sent[2 + 265], 0x90) << "then the test notes";

  EXPECT_EQ(test::ReadAll(dir / "NEWBANK.PBK"), expected);
  EXPECT_EQ(test::ReadAll(dir / "MYBANK.PBK"), original);
  EXPECT_EQ(test::ReadAll(dir / "MYBANK.BAK"), original);
  EXPECT_FALSE(test::ReadAll(dir / "MYBANK.$$$"));
}

// Entry 3 opens the MIDI Options menu; Esc there comes back to the main menu as moving
// the highlight there would leave it, having sent and run nothing.
TEST(Program, MidiOptionsEntryReturnsToTheMainMenuIntact) {
  test::Harness chosen;
  chosen.EnableMidi();
  chosen.Type("3");
  chosen.Keys({key::kEsc});
  EXPECT_FALSE(chosen.Run());

  test::Harness moved;
  moved.EnableMidi();
  moved.Keys({key::kDown, key::kDown});
  EXPECT_FALSE(moved.Run());

  EXPECT_TRUE(ShowsMainMenu(chosen));
  EXPECT_TRUE(chosen.ctx.screen.Cells() == moved.ctx.screen.Cells()) << chosen.Dump();
  EXPECT_TRUE(chosen.midiLog->messages.empty());
  EXPECT_TRUE(chosen.runner.runs.empty());

  test::Harness after;  // and the menu serves the next choice
  after.Type("3");
  after.Keys({key::kEsc});
  after.Type("6y");
  EXPECT_TRUE(after.Run());
}

}  // namespace
}  // namespace pk
