/*
 * Checks the keys a field passes on to other parts of the editor. F10 opens the help window from
 * EditField, F1 and F2 audition the edit copy over MIDI, and EditorHelp draws and removes its
 * window. The Audition fixture puts the first 265 bytes of a real bank file, as hex, into preset
 * records 0 and 1. The dump it expects to be sent is that one with its preset number bytes set to
 * zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/audition_key.h"
#include "editor/editor_help.h"
#include "editor/editor_key.h"
#include "editor/field_engine.h"
#include "platform/keys.h"
#include "preset/bank_fixture.h"
#include "preset/preset_codec.h"
#include "support/edit_harness.h"

namespace pk {
namespace {

using test::EditHarness;

// The first dump of a real bank: preset number 64 (bytes 6-7 are 40 00).
std::vector<std::uint8_t> RealDump() {
  // Only the first dump is kept; the size check reports a missing fixture before resize would fill
  // it with zeros.
  auto bytes = test::ReadBytes(test::ProteusFixture("Proteus1Presets.syx"));
  EXPECT_GE(bytes.size(), 265u) << "fixture missing";
  bytes.resize(265);
  return bytes;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
  // Hex text of the bytes, the form the preset records hold.
  return BytesToHex(std::string(bytes.begin(), bytes.end()));
}

TEST(FieldKeys, HelpLeavesTheScreenAndBufferOneAsTheyWere) {
  EditHarness h;
  h.ctx.screen.PutText(1, 1, "main page", 0x1F);
  h.ctx.screen.SaveScreen(1);
  h.ctx.screen.PutText(1, 1, "option pg", 0x1F);
  // F10 opens help, the first Esc closes it and the second leaves the field.
  h.Keys({key::kF10, key::kEsc, key::kEsc});
  Key pressed;
  std::string field = "0000";
  ASSERT_TRUE(
      h.RunCode([&] { EditField(h.ctx, FieldKind::Plain, pressed, field, 0, 127, 10, 10); }));
  // The screen shows what it had before help, and buffer one still holds the page saved earlier,
  // so help disturbed neither.
  EXPECT_EQ(h.Text(1, 1, 9), "option pg");
  h.ctx.screen.RestoreScreen(1);
  EXPECT_EQ(h.Text(1, 1, 9), "main page");
}

class Audition : public ::testing::Test {
 protected:
  void SetUp() override {
    h.EnableMidi();
    dump = RealDump();
    h.ctx.presets.presetRecords[0] = ToHex(dump);
    h.ctx.presets.presetRecords[1] = ToHex(dump);
  }

  std::vector<std::uint8_t> ExpectedDump() const {
    auto expected = dump;
    // Bytes 5 and 6 hold the preset number, 0x40 0x00 in the fixture, so the sent copy names
    // preset 0.
    expected[5] = 0;
    expected[6] = 0;
    return expected;
  }

  EditHarness h;
  std::vector<std::uint8_t> dump;
};

TEST_F(Audition, F1InAFieldSelectsPresetZeroSendsTheEditCopyAsItThenTheNotes) {
  ASSERT_EQ(dump[5], 0x40);
  h.Keys({key::kF1});
  FieldExit exit = FieldExit::Out;
  Key pressed;
  std::string field = "0500";
  ASSERT_TRUE(
      h.RunCode([&] { exit = EditField(h.ctx, FieldKind::Plain, pressed, field, 0, 127, 5, 25); }));

  const auto bytes = h.MidiBytes();
  ASSERT_GE(bytes.size(), 270u);
  // Channel 1 goes to preset 0 first, whatever it played before, so the notes sound the
  // edit copy.
  EXPECT_EQ(bytes[0], 0xC0);
  EXPECT_EQ(bytes[1], 0x00);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.begin() + 267), ExpectedDump());
  // After the 265-byte dump comes a MIDI note-on for channel 1, key 36, velocity 64.
  EXPECT_EQ(bytes[267], 0x90);
  EXPECT_EQ(bytes[268], 36);
  EXPECT_EQ(bytes[269], 64);
  EXPECT_EQ(h.midiLog->resets, 1);
  EXPECT_EQ(h.ctx.presets.presetRecords[1], h.ctx.presets.presetRecords[0]);
  // Record 1 copies record 0 and keeps 40 00 in hex characters 10 to 13, bytes 5 and 6, so only
  // the sent copy is renumbered.
  EXPECT_EQ(h.ctx.presets.presetRecords[1].substr(10, 4), "4000");
  // F1 is consumed: no key is handed back and the field does not exit.
  EXPECT_EQ(pressed, key::kNone);
  EXPECT_EQ(exit, FieldExit::None);
  EXPECT_GT(h.clock.TotalSlept().count(), 3'000'000);
}

TEST_F(Audition, F2SendsTheEditCopyAndRunsThePlayerOnTheAlternateFile) {
  h.ctx.settings.playerCommand = "playmidi -q";
  h.ctx.settings.altMidArgument = "/opt/pk/BACH";
  Key pressed = key::kF2;
  AuditionKey(h.ctx, pressed);

  EXPECT_EQ(h.MidiBytes(), ExpectedDump());
  ASSERT_EQ(h.runner.runs.size(), 1u);
  // The player command is split at blanks, and the alternate argument gets .mid added.
  EXPECT_EQ(h.runner.runs[0], (std::vector<std::string>{"playmidi", "-q", "/opt/pk/BACH.mid"}));
  EXPECT_EQ(h.ctx.presets.presetRecords[1].substr(10, 4), "4000");
  EXPECT_EQ(pressed, key::kNone);
}

TEST_F(Audition, F2WithoutAPlayerOnlySendsAndOtherKeysSendNothing) {
  Key pressed = key::kF2;
  AuditionKey(h.ctx, pressed);
  EXPECT_EQ(h.MidiBytes(), ExpectedDump());
  EXPECT_TRUE(h.runner.runs.empty());

  h.midiLog->messages.clear();
  pressed = key::kF3;
  AuditionKey(h.ctx, pressed);
  // F3 is not an audition key: nothing is sent, yet the key is still cleared to kNone.
  EXPECT_TRUE(h.MidiBytes().empty());
  EXPECT_EQ(pressed, key::kNone);
}

TEST(EditorHelp, ShowsItsWindowAndLines) {
  EditHarness h;
  h.ctx.screen.colours.offset = 8;
  // With no key to come, the wait ends the run while the window is up.
  EXPECT_FALSE(h.RunCode([&] { EditorHelp(h.ctx); }));
  // The frame starts at row 3, column 4 with the title and reaches column 76 and row 22.
  EXPECT_EQ(h.Text(3, 4, 8), "╒[Help]═");
  EXPECT_EQ(h.Text(3, 75, 2), "═╕");
  EXPECT_EQ(h.Text(4, 4, 2), "│ ");
  EXPECT_EQ(h.Text(4, 76, 1), "│");
  EXPECT_EQ(h.Text(22, 4, 1), "╘");
  const struct {
    int row;
    int column;
    std::string text;
  } lines[] = {
      {4, 7, "You can select a Preset to edit by..."},
      {5, 9, "- Pressing the Page Up/Down keys, or ESCape once for the Preset"},
      {6, 9, "  picklist: there typing a name finds it, F5 copies, F6 pastes,"},
      {7, 9, "  F3 compares with the copy, F4 exports, ALT+Up/Down moves."},
      {8, 9, "- Pressing F7 in the bank list: the Library of every bank's presets."},
      {10, 9, "- pressing ALT+(Highlight key)."},
      {11, 7, "In each section, move from parameter to parameter by..."},
      {13, 7, "You can change parameter values by:"},
      {14, 9, "- Pressing the \"+ \"and \" - \" keys to increase or decrease by 1."},
      {15, 9, "- Pressing the \"<-\" and \"->\"  keys to increase or decrease by 10."},
      {16, 9, "- ALT+U or ALT+BACKSPACE undoes a change, ALT+R redoes it."},
      {17, 9, "- ALT+M mutates a little, ALT+J wildly, ALT+W morphs with F5's copy."},
      {18, 7, "At any time, press F1 or F2 to audition your new sound."},
      {19, 7, "Press F3 to hear the preset as stored, SHIFT+F3 to list its changes."},
      {20, 7, "Press ESCape twice to return to the main menu.  Each time you leave"},
      {21, 7, "a changed preset, you will be given the option to save or discard it."},
  };
  for (const auto& line : lines) {
    const int length = static_cast<int>(line.text.size());
    EXPECT_EQ(h.Text(line.row, line.column, length), line.text) << line.row;
    EXPECT_EQ(h.Attr(line.row, line.column), 0x30) << line.row;
  }
  EXPECT_EQ(h.Attr(10, 40), 0x30);  // the inside is blanked in the window colours
  EXPECT_EQ(h.Attr(23, 2), 0x00);   // shadow
  // The normal attribute, 0x1F with offset 8, is current while the window waits.
  EXPECT_EQ(h.ctx.screen.CurrentAttribute(), 0x1F);
}

TEST(EditorHelp, AKeyPutsTheScreenBack) {
  EditHarness h;
  h.ctx.screen.PutText(10, 1, std::string(80, '#'), 0x1F);
  const Grid before = h.ctx.screen.Cells();
  h.Type("q");
  EXPECT_TRUE(h.RunCode([&] { EditorHelp(h.ctx); }));
  // Every cell, text and attribute alike, is as it was before the window opened.
  EXPECT_EQ(h.ctx.screen.Cells(), before);
}

TEST(EditorHelp, F10InAFieldOpensIt) {
  EditHarness h;
  h.Keys({key::kF10, key::Typed(' ')});
  FieldExit exit = FieldExit::Out;
  Key pressed;
  std::string field = "0500";
  ASSERT_TRUE(
      h.RunCode([&] { exit = EditField(h.ctx, FieldKind::Plain, pressed, field, 0, 127, 5, 25); }));
  // The help key is handed back with exit None, and the blank that closed the window was consumed.
  EXPECT_EQ(pressed, key::kF10);
  EXPECT_EQ(exit, FieldExit::None);
  EXPECT_TRUE(h.terminal.keys.empty());
}

}  // namespace
}  // namespace pk
