/*
 * Checks MidiOptionsMenu and its sample audition screen by scripting keys into a test::Harness,
 * then comparing the exact MIDI bytes captured, the foot line, screen text and player runs.
 * RunMenu enables MIDI before queuing keys, so every command reaches the capture; tests that need
 * output off queue their keys themselves. RunCode's result separates commands that end the menu
 * (true) from those that leave it waiting when the keys run out (false).
 */
#include "app/midi_options_menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor/field_engine.h"
#include "platform/keys.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"
#include "preset/sample_names.h"
#include "sound/audition.h"
#include "support/harness.h"
#include "ui/popup_menu.h"

namespace pk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs the menu with the keys on MIDI output into the capture; true when it ended by itself.
bool RunMenu(test::Harness& h, std::initializer_list<Key> keys) {
  h.EnableMidi();
  h.Keys(keys);
  return h.RunCode([&] { MidiOptionsMenu(h.ctx); });
}

TEST(MidiOptionsMenu, EachCommandSendsItsMessageOrNothing) {
  struct Case {
    const char* what;
    std::initializer_list<Key> keys;
    Bytes sent;
  };
  const auto k = key::Typed;
  // Every message is framed by 0xF0 and 0xF7. Volume starts at 0x64 (100): Left lowers it by 10 to
  // 0x5A (90), and "+" raises it by 1 to 0x65 (101). Curve entry n sends n - 1 (1 gives 0x00, 5
  // gives 0x04). A blank bank or option value sends 0x00. Any Esc sends nothing, and so does mode
  // entry 1.
  const Case cases[] = {
      {"factory reset", {k('1')}, {0xF0, 0x18, 0x04, 0x00, 0x23, 0xF7}},
      {"GM mode", {k('2')}, {0xF0, 0x7E, 0x00, 0x09, 0x01, 0xF7}},
      {"Proteus mode", {k('3')}, {0xF0, 0x7E, 0x00, 0x09, 0x02, 0xF7}},
      {"volume unchanged", {k('4'), key::kEnter}, {0xF0, 0x18, 0x04, 0x00, 0x14, 0x64, 0xF7}},
      {"volume less 10",
       {k('4'), key::kLeft, key::kEnter},
       {0xF0, 0x18, 0x04, 0x00, 0x14, 0x5A, 0xF7}},
      {"volume, Tab stays in it",
       {k('4'), key::kTab, key::kPlus, key::kEnter},
       {0xF0, 0x18, 0x04, 0x00, 0x14, 0x65, 0xF7}},
      {"volume Esc", {k('4'), key::kLeft, key::kEsc}, {}},
      {"curve 1", {k('5'), k('1')}, {0xF0, 0x18, 0x04, 0x00, 0x03, 0x07, 0x01, 0x00, 0x00, 0xF7}},
      {"curve 5", {k('5'), k('5')}, {0xF0, 0x18, 0x04, 0x00, 0x03, 0x07, 0x01, 0x04, 0x00, 0xF7}},
      {"curve Esc", {k('5'), key::kEsc}, {}},
      {"bank blank", {k('6'), key::kEnter}, {0xF0, 0x18, 0x04, 0x00, 0x1B, 0x00, 0xF7}},
      {"bank 1", {k('6'), k('1'), key::kEnter}, {0xF0, 0x18, 0x04, 0x00, 0x1B, 0x01, 0xF7}},
      {"bank Esc", {k('6'), k('1'), key::kEsc}, {}},
      {"option 3 on",
       {k('7'), k('3'), k('1'), key::kEnter},
       {0xF0, 0x18, 0x04, 0x00, 0x1D, 0x03, 0x01, 0xF7}},
      {"option 1 blank",
       {k('7'), k('1'), key::kEnter},
       {0xF0, 0x18, 0x04, 0x00, 0x1D, 0x01, 0x00, 0xF7}},
      {"option 3 Esc", {k('7'), k('3'), k('1'), key::kEsc}, {}},
      {"mode no change", {k('8'), k('1')}, {}},
      {"mode 5", {k('8'), k('5')}, {0xF0, 0x18, 0x04, 0x00, 0x03, 0x08, 0x01, 0x04, 0x00, 0xF7}},
      {"menu Esc", {key::kEsc}, {}},
  };
  // A fresh harness for each case keeps earlier bytes out of the comparison.
  for (const auto& c : cases) {
    test::Harness h;
    EXPECT_TRUE(RunMenu(h, c.keys)) << c.what;
    EXPECT_EQ(h.MidiBytes(), c.sent) << c.what;
  }
}

// With no preset in the editor, F1 and F2 in the volume prompt audition as the menus
// do: the built-in preset, a whole dump, then notes; never the empty record.
TEST(MidiOptionsMenu, F1InTheVolumePromptAuditionsTheBuiltInPreset) {
  for (const Key pressed : {key::kF1, key::kF2}) {
    test::Harness h;
    // F2 with no alternate MIDI file only says so.
    h.ctx.settings.altMidArgument = "song";
    EXPECT_TRUE(RunMenu(h, {key::Typed('4'), pressed, key::kEsc, key::kEsc}));
    const auto& messages = h.midiLog->messages;
    ASSERT_FALSE(messages.empty());
    const std::string dump(messages[0].begin(), messages[0].end());
    // The first message must match the built-in audition preset for instrument word 1 over its own
    // length, and it must pass FindDumpFault.
    EXPECT_EQ(dump, HexToBytes(AuditionPreset(InstrumentWordHex(1))).substr(0, dump.size()));
    EXPECT_EQ(FindDumpFault(dump), DumpFault::None);
    // Only F1 must follow the dump with further messages.
    if (pressed == key::kF1) {
      EXPECT_GT(messages.size(), 2u) << "the test phrase follows";
    }
  }
}

// The board may show nothing: the foot line names what went out.
TEST(MidiOptionsMenu, TheFootLineSaysWhatWasSent) {
  const auto k = key::Typed;
  // The volume case shows 90 after one Left from 100, matching the 0x5A byte above. The curve and
  // mode cases show their table text.
  const std::pair<std::vector<Key>, const char*> cases[] = {
      {{k('1')}, "Sent: Factory reset"},
      {{k('2')}, "Sent: General MIDI on"},
      {{k('3')}, "Sent: General MIDI off (board mode)"},
      {{k('4'), key::kLeft, key::kEnter}, "Sent: Master volume 90"},
      {{k('5'), k('2')}, "Sent: Velocity curve: Heavily weighted to low velocity"},
      {{k('6'), k('1'), key::kEnter}, "Sent: Voice bank 1"},
      {{k('7'), k('3'), k('1'), key::kEnter}, "Sent: Exclusive Drums on"},
      {{k('7'), k('1'), k('0'), key::kEnter}, "Sent: MPC Map off"},
      {{k('8'), k('5')}, "Sent: MIDI mode: Mode 4, Omni Off, Mono  (Mono mode)"},
  };
  for (const auto& [keys, foot] : cases) {
    test::Harness h;
    h.EnableMidi();
    for (const Key& pressed : keys) h.terminal.keys.push_back(pressed);
    EXPECT_TRUE(h.RunCode([&] { MidiOptionsMenu(h.ctx); })) << foot;
    EXPECT_EQ(h.ctx.foot.Text(), foot);
  }
  test::Harness cancelled;
  // Esc in the curve choice leaves the foot line without any "Sent" text.
  EXPECT_TRUE(RunMenu(cancelled, {k('5'), key::kEsc}));
  EXPECT_EQ(cancelled.ctx.foot.Text().find("Sent"), std::string::npos);
}

TEST(MidiOptionsMenu, OffersNineEntriesUnderItsTitle) {
  test::Harness h;
  // With no keys the menu keeps waiting, so RunMenu returns false.
  EXPECT_FALSE(RunMenu(h, {}));
  const std::string shown = h.Dump();
  EXPECT_NE(shown.find("WaveBlaster Control"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" 9. Audition Sample"), std::string::npos) << shown;
  // A tenth digit chooses nothing.
  test::Harness ten;
  // After '0' the menu is still waiting and has sent nothing.
  EXPECT_FALSE(RunMenu(ten, {key::Typed('0')}));
  EXPECT_TRUE(ten.MidiBytes().empty());
}

TEST(MidiOptionsMenu, WithOutputOffACommandSaysSoOnTheFootLine) {
  test::Harness h;
  // EnableMidi is not called, so output is off. The command reports this on row 25 without a
  // window, and the menu still returns by itself.
  h.Keys({key::Typed('7'), key::Typed('2'), key::Typed('1'), key::kEnter});
  EXPECT_TRUE(h.RunCode([&] { MidiOptionsMenu(h.ctx); }));
  EXPECT_EQ(h.RowTrimmed(25), " MIDI output is off: nothing sent.");
  EXPECT_EQ(h.Dump().find("Press any key"), std::string::npos) << "no window";
}

// The number window of the sample audition after the keys (Esc added).
struct AuditionCase {
  const char* what;
  std::initializer_list<Key> keys;
  // The four columns read at row 10, column 55.
  const char* number;
};

TEST(SampleAuditionScreen, KeysMoveThroughTheSamplesWithinOneTo255) {
  // The number stays within 1 to 255. Up at 1 and Down at 255 do nothing, PgDn goes to 255, Tab to
  // 128 and PgUp back to 1. Typed digits are dropped, so Down then Up returns to 1.
  const AuditionCase cases[] = {
      {"start", {}, " 1  "},
      {"Up at 1", {key::kUp}, " 1  "},
      {"Down", {key::kDown, key::kDown}, " 3  "},
      {"Down at 255", {key::kPgDn, key::kDown}, " 255"},
      {"Tab", {key::kTab}, " 128"},
      {"Page Up", {key::kTab, key::kPgUp}, " 1  "},
      {"typing is dropped", {key::Typed('1'), key::kDown, key::kUp}, " 1  "},
  };
  for (const auto& c : cases) {
    test::Harness h;
    h.EnableMidi();
    h.Keys({key::Typed('9')});
    h.Keys(c.keys);
    // '9' opens the audition screen and the closing Esc leaves both it and the menu, so RunCode
    // returns true. Moving the number alone sends no MIDI.
    h.Keys({key::kEsc});
    EXPECT_TRUE(h.RunCode([&] { MidiOptionsMenu(h.ctx); })) << c.what;
    EXPECT_EQ(h.Text(10, 55, 4), c.number) << c.what;
    EXPECT_TRUE(h.MidiBytes().empty()) << c.what;
  }
}

TEST(SampleAuditionScreen, ShowsTheSampleNameAndDescription) {
  test::Harness h;
  EXPECT_FALSE(RunMenu(h, {key::Typed('9'), key::kPgDn}));
  std::string name;
  std::string description;
  // SampleName fills in the name and description of sample 255, which the screen must show at row
  // 15, column 17 and row 20, column 9.
  SampleName(255, name, description);
  EXPECT_EQ(h.Text(15, 9, 7), "Sample:");
  EXPECT_EQ(h.Text(15, 17, static_cast<int>(name.size())), name);
  EXPECT_EQ(h.Text(20, 9, static_cast<int>(description.size())), description);
  EXPECT_NE(h.Dump().find("[Sample Audition]"), std::string::npos);
  EXPECT_NE(h.Dump().find("-Press Shift-Tab to jump"), std::string::npos);
}

TEST(SampleAuditionScreen, ShiftTabJumpsAtMostTo255AndAuditions) {
  test::Harness h;
  EXPECT_TRUE(RunMenu(h, {key::Typed('9'), key::kPgDn, key::kUp, key::kUp, key::kUp, key::kUp,
                          key::kUp, key::kShiftTab, key::kEsc}));
  EXPECT_EQ(h.Text(10, 55, 4), " 255");
  const Bytes bytes = h.MidiBytes();
  // The 265 bytes form one preset dump framed by 0xF0 and 0xF7, with no notes.
  ASSERT_EQ(bytes.size(), 265u) << "the preset alone, no notes";
  EXPECT_EQ(bytes[0], 0xF0);
  EXPECT_EQ(bytes[53], 0x7F);
  EXPECT_EQ(bytes[54], 0x0B);
  EXPECT_EQ(bytes[264], 0xF7);
}

TEST(SampleAuditionScreen, EnterAuditionsAndEndsF1AlsoPlaysTheNotes) {
  test::Harness enter;
  // Enter auditions sample 2 and ends both screen and menu (true). F1 auditions sample 1 and keeps
  // waiting (false), and puts a note-on, 0x90 with note 0x24, right after the 265-byte dump.
  EXPECT_TRUE(RunMenu(enter, {key::Typed('9'), key::kDown, key::kEnter}));
  Bytes bytes = enter.MidiBytes();
  ASSERT_EQ(bytes.size(), 265u);
  EXPECT_EQ(bytes[53], 0x02);  // sample 2

  test::Harness f1;
  EXPECT_FALSE(RunMenu(f1, {key::Typed('9'), key::kF1}));
  bytes = f1.MidiBytes();
  ASSERT_GT(bytes.size(), 268u);
  EXPECT_EQ(bytes[53], 0x01);
  EXPECT_EQ(bytes[265], 0x90);
  EXPECT_EQ(bytes[266], 0x24);
}

TEST(SampleAuditionScreen, F2PlaysTheNotesWithoutAnAlternateFileAndThePlayerWithOne) {
  test::Harness notes;
  notes.ctx.settings.playerCommand = "aplaymidi";
  // With only playerCommand set, F2 plays the notes over MIDI and runs nothing. Adding
  // altMidArgument sends just the dump and makes exactly one runner call.
  EXPECT_FALSE(RunMenu(notes, {key::Typed('9'), key::kF2}));
  EXPECT_GT(notes.MidiBytes().size(), 268u);
  EXPECT_TRUE(notes.runner.runs.empty());

  test::Harness player;
  player.ctx.settings.playerCommand = "aplaymidi";
  player.ctx.settings.altMidArgument = "/m/bach";
  EXPECT_FALSE(RunMenu(player, {key::Typed('9'), key::kF2}));
  EXPECT_EQ(player.MidiBytes().size(), 265u);
  EXPECT_EQ(player.runner.runs.size(), 1u);
}

// F9 where the user is opens the menu; after Esc the screen is as it was.
TEST(MidiOptionsMenu, F9OpensItAndEscGivesTheScreenBack) {
  struct Place {
    const char* what;
    std::function<void(Context&)> run;
  };
  // Each place is a loop that serves program keys: a pop-up menu, and a Plain field edited until
  // LeavesSection accepts the key it returns.
  const Place places[] = {
      {"pop-up menu",
       [](Context& ctx) {
         MenuList items = {"", " One ", " Two "};
         PopupMenu(ctx, items, "List", {.count = 2, .left = 30, .top = 5, .colours = {7, 1}});
       }},
      {"field",
       [](Context& ctx) {
         std::string field = ParamText(5);
         Key pressed = key::kNone;
         // The empty body repeats EditField until the key leaves the section. Here the script
         // ending stops it, so RunCode returns false.
         while (!LeavesSection(EditField(ctx, FieldKind::Plain, pressed, field, 0, 127, 12, 40))) {
         }
       }},
  };
  for (const auto& place : places) {
    // Each run gets its own harness, with MIDI on and a row of 'x' at row 3. The harness is
    // returned so that screens from separate runs can be compared.
    auto run = [&](std::initializer_list<Key> keys) {
      auto h = std::make_unique<test::Harness>();
      h->EnableMidi();
      h->ctx.screen.PutText(3, 1, std::string(80, 'x'), 0x1E);
      h->Keys(keys);
      EXPECT_FALSE(h->RunCode([&] { place.run(h->ctx); })) << place.what;
      return h;
    };
    const auto before = run({});
    // F9 then '2' must reach the menu from inside either place and send the General MIDI on
    // message.
    const auto chose = run({key::kF9, key::Typed('2')});
    EXPECT_EQ(chose->MidiBytes(), (Bytes{0xF0, 0x7E, 0x00, 0x09, 0x01, 0xF7})) << place.what;
    const auto after = run({key::kF9, key::kEsc});
    // After F9 and Esc the screen must equal that of a run with no keys, so the menu puts back
    // everything it covered.
    EXPECT_TRUE(after->ctx.screen.Cells() == before->ctx.screen.Cells()) << place.what << "\n"
                                                                         << after->Dump();
  }
}

TEST(MidiOptionsMenu, MainMenuEntryThreeOpensIt) {
  test::Harness h;
  h.EnableMidi();
  // Down, Down, Enter picks entry 3, then '2' in the options menu. h.Run returns false because the
  // keys run out.
  h.Keys({key::kDown, key::kDown, key::kEnter, key::Typed('2')});
  EXPECT_FALSE(h.Run());
  EXPECT_EQ(h.MidiBytes(), (Bytes{0xF0, 0x7E, 0x00, 0x09, 0x01, 0xF7}));
}

}  // namespace
}  // namespace pk
