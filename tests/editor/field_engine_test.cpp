/*
 * Checks how the field engine draws a parameter field and reacts to keys. ShowFieldSelected and
 * ShowFieldNormal write a field's text in the form of its kind, and ReadEditorKey turns terminal
 * input into editor keys. EditField and EditLinkField read one key and return an exit with the key
 * handed back, and StepField changes a value and redraws it. Each case builds a fresh EditHarness,
 * whose screen, key queue and editor lists the calls share, and most mark the field's row first so
 * any overrun of a form shows. Fields are four hex digits, two seven-bit bytes low first, as the
 * tables pair them: 0002 is 256 and 7F7F is -1.
 */
#include "editor/field_engine.h"
#include "editor/editor_key.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/edit_harness.h"

namespace pk {
namespace {

using test::EditHarness;

// What the editor's link fields name: the open bank's preset list.
LinkList Links(const EditHarness& h) {
  // A link value shows the list entry one past its number, as the tables show: link 2 (0200) shows
  // "3. Preset 3", because FillPresetList leaves entry 0 empty.
  return {&h.ctx.editor.presetList, h.ctx.editor.presetCount};
}

// Every form is drawn at row 7, column 25, where ExpectForm looks for it.
constexpr int kRow = 7;
constexpr int kColumn = 25;
constexpr int kSelected = 0x70;     // black on light grey
constexpr int kNormal = 0x1F;       // white on blue (bright offset)
constexpr int kOtherNormal = 0x30;  // black on cyan

// resize both pads and cuts, so any entry comes out exactly 18 characters, the width of a link's
// list text.
std::string Padded(std::string entry) {
  entry.resize(18, ' ');
  return entry;
}

// A bank of 64 presets whose list entries are 18 characters, as the bank loader makes them.
void FillPresetList(EditHarness& h, int count) {
  // Entry 0 is an empty string, so preset i sits at index i and the list holds count + 1 entries.
  h.ctx.editor.presetList.assign(1, "");
  for (int i = 1; i <= count; ++i) {
    h.ctx.editor.presetList.push_back(Padded(std::to_string(i) + ". Preset " + std::to_string(i)));
  }
  h.ctx.editor.presetCount = count;
}

// Fills the field's row with a marker so that the end of what a form writes shows.
void MarkRow(EditHarness& h) {
  h.ctx.screen.PutText(kRow, 1, std::string(80, 'x'), 0x07);
}

// Checks text and attribute of a form written at the field position, and that nothing
// was written after it.
void ExpectForm(const EditHarness& h, const std::string& text, int attribute,
                const std::string& what) {
  const int length = static_cast<int>(text.size());
  EXPECT_EQ(h.Text(kRow, kColumn, length), text) << what;
  for (int c = kColumn; c < kColumn + length; ++c) {
    EXPECT_EQ(h.Attr(kRow, c), attribute) << what << " column " << c;
  }
  EXPECT_EQ(h.Text(kRow, kColumn + length, 1), "x") << what;
}

// A field kind with its Fx width, as the tables below give it.
struct Kind {
  FieldKind kind = FieldKind::Plain;
  int fxWidth = 0;
};

// Names a kind for failure messages by its enum position and adds the width for Fx, so Fx(-1)
// gives "Fx-1".
std::string Describe(const Kind& k) {
  constexpr const char* kNames[] = {"plain", "Note", "Other", "Link", "Fx"};
  std::string name = kNames[static_cast<int>(k.kind)];
  return k.kind == FieldKind::Fx ? name + std::to_string(k.fxWidth) : name;
}

constexpr Kind kPlain{FieldKind::Plain};
constexpr Kind kNote{FieldKind::Note};
constexpr Kind kOther{FieldKind::Other};
constexpr Kind kLink{FieldKind::Link};
constexpr Kind Fx(int width) {
  return {FieldKind::Fx, width};
}

TEST(FieldForms, SelectedAndNormalFormsOfEveryKind) {
  struct Case {
    Kind kind;
    const char* field;
    std::string selected;
    std::string normal;
  };
  const std::string entry3 = Padded("3. Preset 3");
  const std::string entry64 = Padded("64. Preset 64");
  // Lengths differ by kind and by form, and the marker check pins each one exactly: a plain 5 is
  // four characters selected and six normal, while a Note is five in both. Links 64 (4000), 128
  // (0001) and -1 (7F7F) have no entry and show only blanks.
  const std::vector<Case> cases = {
      {kPlain, "0500", " 5  ", " 5    "},
      {kPlain, "0A00", " 10  ", " 10   "},
      {kPlain, "7F00", " 127  ", " 127  "},
      {kPlain, "7F7F", "-1  ", "-1   "},
      {kPlain, "767F", "-10  ", "-10  "},
      {kPlain, "0002", " 256  ", " 256  "},
      {kOther, "7F00", " 127  ", " 127    "},
      {kOther, "7F7F", "-1  ", "-1    "},
      {kNote, "0000", " Min ", " Min  "},
      {kNote, "3C00", "  C3 ", "  C3  "},
      {kNote, "6400", "  E6 ", "  E6 "},
      {kNote, "7F00", " Max ", " Max "},
      {kNote, "0001", "     ", "     "},
      {kLink, "0200", entry3 + "  ", entry3 + "   "},
      {kLink, "3F00", entry64 + "  ", entry64 + "   "},
      {kLink, "4000", std::string(18, ' '), std::string(20, ' ')},
      {kLink, "0001", std::string(18, ' '), std::string(20, ' ')},
      {kLink, "7F7F", std::string(18, ' '), std::string(20, ' ')},
      {Fx(3), "0500", "  5", "  5"},
      {Fx(-1), "0100", " On", " On"},
      {Fx(-1), "0300", "Err", "Err"},
  };
  for (const auto& c : cases) {
    EditHarness h;
    // Offset 8 makes the normal attribute 0x1F; with offset 0 it is 0x17, as the next test checks.
    h.ctx.screen.colours.offset = 8;
    FillPresetList(h, 64);
    const std::string what = Describe(c.kind) + " field " + c.field;

    MarkRow(h);
    ShowFieldSelected(h.ctx, c.field, kRow, kColumn, c.kind.kind, c.kind.fxWidth, Links(h));
    ExpectForm(h, c.selected, kSelected, what + " selected");
    // After a selected draw the current attribute is the normal one again, so later writes are not
    // reversed.
    EXPECT_EQ(h.ctx.screen.CurrentAttribute(), kNormal) << what;

    MarkRow(h);
    ShowFieldNormal(h.ctx, c.field, kRow, kColumn, c.kind.kind, c.kind.fxWidth, Links(h));
    // Only Other fields use the cyan normal colours.
    const int normal = c.kind.kind == FieldKind::Other ? kOtherNormal : kNormal;
    ExpectForm(h, c.normal, normal, what + " normal");
    EXPECT_EQ(h.ctx.screen.CurrentAttribute(), kNormal) << what;
  }
}

TEST(FieldForms, NormalColoursFollowTheOffset) {
  EditHarness h;
  h.ctx.screen.colours.offset = 0;
  ShowFieldNormal(h.ctx, "0500", kRow, kColumn, FieldKind::Plain);
  // 0x17 plus the offset 8 gives the 0x1F that the other tests expect.
  EXPECT_EQ(h.Attr(kRow, kColumn), 0x17);
}

// The monochrome scheme shows text on light grey; the field being edited must still
// stand out, as the text reversed (which the terminal shows as reverse video).
TEST(FieldForms, MonochromeMarksTheSelectedFieldAsTheTextReversed) {
  for (const int offset : {0, 8}) {
    EditHarness h;
    h.ctx.screen.colours.colourDisplay = false;
    h.ctx.screen.colours.offset = offset;
    ShowFieldNormal(h.ctx, "0500", kRow, kColumn, FieldKind::Other);
    // With the monochrome scheme, normal is light grey with the offset bits and selected is 0x07
    // without them, for both offsets.
    EXPECT_EQ(h.Attr(kRow, kColumn), 0x70 | offset) << offset;
    ShowFieldSelected(h.ctx, "0500", kRow, kColumn, FieldKind::Plain);
    EXPECT_EQ(h.Attr(kRow, kColumn), 0x07) << offset;
  }
}

// Editor keys share their numbers with typed characters ("H" is 72, the number of Up):
// each key is read as itself, with the number the editors know it by, the character of
// the same number is dropped, and the key after it is left for the next read.
TEST(ReadEditorKey, EachKeyIsReadAsItselfAndNoCharacterPassesForIt) {
  struct Case {
    Key pressed;
    int code;
  };
  using namespace key;
  const Case cases[] = {
      {kTab, 9},   {kEnter, 13}, {kEsc, 27},     {kPlus, 43},  {kMinus, 45}, {kShiftTab, 15},
      {kUp, 72},   {kDown, 80},  {kLeft, 75},    {kRight, 77}, {kPgUp, 73},  {kPgDn, 81},
      {kHome, 71}, {kEnd, 79},   {kAltN, 49},    {kAlt1, 120}, {kAlt2, 121}, {kAltL, 38},
      {kAltO, 24}, {kAltS, 31},  {kAltE, 18},    {kF1, 59},    {kF2, 60},    {kShiftF2, 85},
      {kF3, 61},   {kF4, 62},    {kShiftF4, 87}, {kF7, 65},    {kF8, 66},    {kF9, 67},
      {kF10, 68},
  };
  for (const auto& c : cases) {
    EditHarness h;
    // The extended keys, that is all but Tab, Enter, Esc, + and -.
    if (!c.pressed.IsTyped()) h.Keys({Typed(static_cast<char>(c.code))});
    // For an extended key, the typed character of the same number comes first and must be dropped.
    // The 'a' after the key must stay queued.
    h.Keys({c.pressed, Typed('a')});
    Key read;
    // RunCode gives false when the code waits on an empty key queue, so true means a single key
    // was enough.
    EXPECT_TRUE(h.RunCode([&] { read = ReadEditorKey(h.ctx); }));
    EXPECT_EQ(read, c.pressed) << c.code;
    EXPECT_EQ(read.code, c.code);
    EXPECT_EQ(h.terminal.keys, std::deque<Key>{Typed('a')}) << c.code;
  }
}

TEST(ReadEditorKey, OtherKeysAreDroppedAndTheWaitGoesOn) {
  EditHarness h;
  // Typed letters, a digit, newline, backspace and blank come first, then extended keys the
  // editors do not use. These include extended 43 and 13, which share numbers with + and Enter.
  // All of them must be dropped before Tab is read.
  h.Type("a1\n\b ");
  h.Keys({key::kF5, key::kF6, key::kShiftF1, key::kInsert, key::kDelete, key::CtrlF(1),
          key::kCtrlHome, key::Extended(43), key::Extended(13), key::kTab});
  Key read;
  EXPECT_TRUE(h.RunCode([&] { read = ReadEditorKey(h.ctx); }));
  EXPECT_EQ(read, key::kTab);
  // An empty queue shows each dropped key was consumed rather than left behind.
  EXPECT_TRUE(h.terminal.keys.empty());
}

// Result of one field run: the exit, the key handed back and the field text afterwards.
struct FieldRun {
  FieldExit exit = FieldExit::None;
  Key key;
  std::string field;
};

FieldRun RunEditField(EditHarness& h, FieldKind kind, Key pressed, const std::string& field,
                      int minimum, int maximum) {
  // The key starts as kNone, so each case sees what the engine put there.
  FieldRun run{FieldExit::None, key::kNone, field};
  h.Keys({pressed});
  const bool finished = h.RunCode([&] {
    if (kind == FieldKind::Link) {
      // Link fields go through their own editor; every other kind shares EditField.
      run.exit = EditLinkField(h.ctx, run.key, run.field, minimum, maximum, kRow, kColumn);
    } else {
      run.exit = EditField(h.ctx, kind, run.key, run.field, minimum, maximum, kRow, kColumn);
    }
  });
  // False would mean the engine waited for a second key instead of returning after the first.
  EXPECT_TRUE(finished);
  return run;
}

TEST(EditField, ExitsKeysAndSteps) {
  struct Case {
    Key pressed;
    FieldExit exit;
    Key handedBack;
    const char* field;
  };
  using enum FieldExit;
  using namespace key;
  // Tab, Down, Shift+Tab and Up move to the next or previous field. Esc exits with Esc, and PgUp,
  // PgDn, Enter and the Alt keys exit with Out. + and - step by 1, Right and Left by 10 (5 + 10 is
  // 0F00, 5 - 10 clamps to 0000). Home, Alt+S and F3 return None with the field unchanged. Every
  // key is handed back.
  const Case cases[] = {
      {kTab, Down, kTab, "0500"},         {kDown, Down, kDown, "0500"},
      {kShiftTab, Up, kShiftTab, "0500"}, {kUp, Up, kUp, "0500"},
      {kEsc, Esc, kEsc, "0500"},          {kPgDn, Out, kPgDn, "0500"},
      {kPgUp, Out, kPgUp, "0500"},        {kEnter, Out, kEnter, "0500"},
      {kAltO, Out, kAltO, "0500"},        {kAltL, Out, kAltL, "0500"},
      {kAltN, Out, kAltN, "0500"},        {kAlt1, Out, kAlt1, "0500"},
      {kAlt2, Out, kAlt2, "0500"},        {kPlus, None, kPlus, "0600"},
      {kMinus, None, kMinus, "0400"},     {kRight, None, kRight, "0F00"},
      {kLeft, None, kLeft, "0000"},       {kHome, None, kHome, "0500"},
      {kAltS, None, kAltS, "0500"},       {kF3, None, kF3, "0500"},
  };
  for (const auto& c : cases) {
    EditHarness h;
    const FieldRun run = RunEditField(h, FieldKind::Plain, c.pressed, "0500", 0, 127);
    EXPECT_EQ(run.exit, c.exit) << c.pressed.code;
    EXPECT_EQ(run.key, c.handedBack) << c.pressed.code;
    EXPECT_EQ(run.field, c.field) << c.pressed.code;
  }
}

TEST(EditField, LeavingShowsTheNormalFormOfItsKind) {
  EditHarness h;
  h.ctx.screen.colours.offset = 8;
  MarkRow(h);
  // Leaving draws the normal form of the field's own kind: Tab on note 60 (3C00) gives "  C3  ",
  // and Esc on an Other field uses the cyan colours.
  RunEditField(h, FieldKind::Note, key::kTab, "3C00", 0, 127);
  ExpectForm(h, "  C3  ", kNormal, "note");

  MarkRow(h);
  RunEditField(h, FieldKind::Other, key::kEsc, "0500", 0, 127);
  ExpectForm(h, " 5    ", kOtherNormal, "other");

  MarkRow(h);
  RunEditField(h, FieldKind::Plain, key::kUp, "0500", 0, 127);
  ExpectForm(h, " 5    ", kNormal, "plain");
}

TEST(EditField, AStepRedrawsTheValueSelected) {
  struct Case {
    FieldKind kind;
    const char* field;
    Key pressed;
    const char* shown;
  };
  // 7E00 is 126, and Right's 10 clamps to 127. 3B00 is 59, and + gives note 60, C3. 0100 minus 1
  // is 0, shown as Min.
  const Case cases[] = {
      {FieldKind::Plain, "0500", key::kPlus, " 6 "},
      {FieldKind::Plain, "7E00", key::kRight, " 127"},
      {FieldKind::Note, "3B00", key::kPlus, "  C3 "},
      {FieldKind::Note, "0100", key::kMinus, " Min "},
      {FieldKind::Other, "0A00", key::kMinus, " 9 "},
  };
  for (const auto& c : cases) {
    EditHarness h;
    h.ctx.screen.colours.offset = 8;
    MarkRow(h);
    const FieldRun run = RunEditField(h, c.kind, c.pressed, c.field, 0, 127);
    EXPECT_EQ(run.exit, FieldExit::None) << c.field;
    const std::string shown = c.shown;
    EXPECT_EQ(h.Text(kRow, kColumn, static_cast<int>(shown.size())), shown) << c.field;
    EXPECT_EQ(h.Attr(kRow, kColumn), kSelected) << c.field;
  }
}

// The kinds that only StepField itself can be given: the channel switches and numbers, and
// links stepped to "no link". The text is all it writes, and the colours stay selected.
TEST(StepField, WritesTheNewValueInTheFormOfItsKind) {
  struct Case {
    Kind kind;
    const char* field;
    int step;
    int minimum;
    int maximum;
    const char* newField;
    std::string shown;
  };
  // Fx(3) writes a number right-aligned in three characters, so 99 + 1 gives "100"; Fx(-1) is a
  // switch, Off or On. A link stepped from 0 by -1 reaches the minimum -1, stored as 7F7F with 18
  // blanks. 58 (3A00) + 10 clamps to 63, the 64th preset.
  const Case cases[] = {
      {Fx(3), "6300", 1, 0, 127, "6400", "100"},
      {Fx(3), "0500", -10, 0, 127, "0000", "  0"},
      {Fx(-1), "0000", 1, 0, 1, "0100", " On"},
      {Fx(-1), "0100", -10, 0, 1, "0000", "Off"},
      {kLink, "0000", -1, -1, 63, "7F7F", std::string(18, ' ')},
      {kLink, "3A00", 10, -1, 63, "3F00", Padded("64. Preset 64")},
      {kNote, "7E00", 1, 0, 127, "7F00", " Max "},
      {kPlain, "0000", -10, -36, 36, "767F", "-10"},
  };
  for (const auto& c : cases) {
    EditHarness h;
    h.ctx.screen.colours.offset = 8;
    FillPresetList(h, 64);
    MarkRow(h);
    std::string field = c.field;
    StepField(h.ctx, field, c.step, c.minimum, c.maximum, kRow, kColumn, c.kind.kind,
              c.kind.fxWidth, Links(h));
    const std::string what = Describe(c.kind) + " field " + c.field;
    EXPECT_EQ(field, c.newField) << what;
    ExpectForm(h, c.shown, kSelected, what);
    // Unlike the Show calls, StepField leaves the selected attribute current.
    EXPECT_EQ(h.ctx.screen.CurrentAttribute(), kSelected) << what;
  }
}

TEST(EditLinkField, EnterIsIgnoredOtherExitsStay) {
  struct Case {
    Key pressed;
    FieldExit exit;
    Key handedBack;
  };
  using enum FieldExit;
  using namespace key;
  // Enter gives None yet is still handed back; the other exits match EditField's.
  const Case cases[] = {
      {kEnter, None, kEnter}, {kEsc, Esc, kEsc},  {kPgDn, Out, kPgDn},
      {kAltN, Out, kAltN},    {kTab, Down, kTab}, {kUp, Up, kUp},
  };
  for (const auto& c : cases) {
    EditHarness h;
    FillPresetList(h, 64);
    const FieldRun run = RunEditField(h, FieldKind::Link, c.pressed, "0200", -1, 63);
    EXPECT_EQ(run.exit, c.exit) << c.pressed.code;
    EXPECT_EQ(run.key, c.handedBack) << c.pressed.code;
  }
}

TEST(EditLinkField, OutOfRangeLinkShowsBlanksUntilAStepPullsItToTheMaximum) {
  EditHarness h;
  h.ctx.screen.colours.offset = 8;
  FillPresetList(h, 64);
  MarkRow(h);
  // 0001 is 128, above the maximum 63; Home leaves it stored as it was, showing 18 blanks.
  FieldRun run = RunEditField(h, FieldKind::Link, key::kHome, "0001", -1, 63);
  EXPECT_EQ(run.field, "0001");
  ExpectForm(h, std::string(18, ' '), kSelected, "128 selected");

  // + does not add 1 to 128: a value outside the range is pulled to the bound it lies beyond, 63,
  // entry 64.
  run = RunEditField(h, FieldKind::Link, key::kPlus, run.field, -1, 63);
  EXPECT_EQ(run.field, "3F00");
  EXPECT_EQ(h.Text(kRow, kColumn, 18), Padded("64. Preset 64"));
}

TEST(EditLinkField, NoLinkStaysNoLinkAndStepsUpToTheFirstPreset) {
  EditHarness h;
  FillPresetList(h, 64);
  MarkRow(h);
  // Any negative link counts as no link and is stored as such.
  FieldRun run = RunEditField(h, FieldKind::Link, key::kMinus, "7E7F", -1, 63);
  // 7E7F is -2, below the minimum -1, so the first step pulls it to -1 whatever its direction,
  // stored as 7F7F.
  EXPECT_EQ(run.field, "7F7F");
  ExpectForm(h, std::string(18, ' '), kSelected, "no link");

  run = RunEditField(h, FieldKind::Link, key::kPlus, run.field, -1, 63);
  // From -1, + gives link 0, which shows the first preset's entry.
  EXPECT_EQ(run.field, "0000");
  EXPECT_EQ(h.Text(kRow, kColumn, 18), Padded("1. Preset 1"));
}

TEST(EditLinkField, ALinkBeyondAShortListShowsBlanks) {
  EditHarness h;
  h.ctx.editor.presetCount = 3;  // count says 3, the list holds fewer entries
  // Link 2 would show entry 3, but the list holds only entries 0 and 1, so the field shows 20
  // blanks although the count allows the link.
  h.ctx.editor.presetList = {"", Padded("1. A")};
  MarkRow(h);
  ShowFieldSelected(h.ctx, "0200", kRow, kColumn, FieldKind::Link, 0, Links(h));
  EXPECT_EQ(h.Text(kRow, kColumn, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace pk
