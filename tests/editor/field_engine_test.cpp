#include "editor/field_engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/harness.h"

namespace pk {
namespace {

using test::Harness;

constexpr int kRow = 7;
constexpr int kColumn = 25;
constexpr int kSelected = 0x70;     // black on light grey
constexpr int kNormal = 0x1F;       // white on blue (bright offset)
constexpr int kOtherNormal = 0x30;  // black on cyan

std::string Padded(std::string entry) {
  entry.resize(18, ' ');
  return entry;
}

// A bank of 64 presets whose list entries are 18 characters, as the bank loader makes them.
void FillPresetList(Harness& h, int count) {
  h.ctx.editor.presetList.assign(1, "");
  for (int i = 1; i <= count; ++i) {
    h.ctx.editor.presetList.push_back(Padded(std::to_string(i) + ". Preset " + std::to_string(i)));
  }
  h.ctx.editor.presetCount = count;
}

// Fills the field's row with a marker so that the end of what a form writes shows.
void MarkRow(Harness& h) {
  h.ctx.screen.PutText(kRow, 1, std::string(80, 'x'), 0x07);
}

// Checks text and attribute of a form written at the field position, and that nothing
// was written after it.
void ExpectForm(const Harness& h, const std::string& text, int attribute, const std::string& what) {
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
    Harness h;
    h.ctx.screen.colours.offset = 8;
    FillPresetList(h, 64);
    const std::string what = Describe(c.kind) + " field " + c.field;

    MarkRow(h);
    ShowFieldSelected(h.ctx, c.field, kRow, kColumn, c.kind.kind, c.kind.fxWidth);
    ExpectForm(h, c.selected, kSelected, what + " selected");
    EXPECT_EQ(h.ctx.screen.CurrentAttribute(), kNormal) << what;

    MarkRow(h);
    ShowFieldNormal(h.ctx, c.field, kRow, kColumn, c.kind.kind, c.kind.fxWidth);
    const int normal = c.kind.kind == FieldKind::Other ? kOtherNormal : kNormal;
    ExpectForm(h, c.normal, normal, what + " normal");
    EXPECT_EQ(h.ctx.screen.CurrentAttribute(), kNormal) << what;
  }
}

TEST(FieldForms, NormalColoursFollowTheOffset) {
  Harness h;
  h.ctx.screen.colours.offset = 0;
  ShowFieldNormal(h.ctx, "0500", kRow, kColumn, FieldKind::Plain);
  EXPECT_EQ(h.Attr(kRow, kColumn), 0x17);
}

TEST(FieldForms, MonochromeShowsEveryFormOnLightGrey) {
  Harness h;
  h.ctx.screen.colours.colourDisplay = false;
  h.ctx.screen.colours.offset = 8;
  ShowFieldSelected(h.ctx, "0500", kRow, kColumn, FieldKind::Plain);
  EXPECT_EQ(h.Attr(kRow, kColumn), 0x78);
  ShowFieldNormal(h.ctx, "0500", kRow, kColumn, FieldKind::Other);
  EXPECT_EQ(h.Attr(kRow, kColumn), 0x78);
}

// Editor codes share their numbers with plain characters ("H" is 72, the code of Up): each
// key gives its code, the character of the same number is dropped, and the key after it
// is left for the next read.
TEST(ReadEditorKey, EachKeyGivesItsCodeAndNoCharacterPassesForIt) {
  struct Case {
    std::string key;
    int code;
  };
  const Case cases[] = {
      {"\t", 9},         {"\r", 13},           {"\x1b", 27},         {"+", 43},
      {"-", 45},         {key::kShiftTab, 15}, {key::kUp, 72},       {key::kDown, 80},
      {key::kLeft, 75},  {key::kRight, 77},    {key::kPgUp, 73},     {key::kPgDn, 81},
      {key::kHome, 71},  {key::kEnd, 79},      {key::kAltN, 49},     {key::kAlt1, 120},
      {key::kAlt2, 121}, {key::kAltL, 38},     {key::kAltO, 24},     {key::kAltS, 31},
      {key::kAltE, 18},  {key::F(1), 59},      {key::F(2), 60},      {key::ShiftF(2), 85},
      {key::F(3), 61},   {key::F(4), 62},      {key::ShiftF(4), 87}, {key::F(7), 65},
      {key::F(8), 66},   {key::F(9), 67},      {key::F(10), 68},
  };
  for (const auto& c : cases) {
    Harness h;
    const std::string sameNumber(1, static_cast<char>(c.code));
    if (c.key != sameNumber) h.Keys({sameNumber});  // all but Tab, Enter, Esc, + and -
    h.Keys({c.key, "a"});
    int code = -1;
    EXPECT_TRUE(h.RunCode([&] { code = ReadEditorKey(h.ctx); }));
    EXPECT_EQ(code, c.code) << c.code;
    EXPECT_EQ(h.terminal.keys, std::deque<std::string>{"a"}) << c.code;
  }
}

TEST(ReadEditorKey, OtherKeysAreDroppedAndTheWaitGoesOn) {
  Harness h;
  h.Keys({"a", "1", "\n", "\b", " ", key::F(5), key::F(6), key::ShiftF(1), key::kInsert,
          key::kDelete, key::CtrlF(1), key::kCtrlHome, key::Extended(43), key::Extended(13), "\t"});
  int code = -1;
  EXPECT_TRUE(h.RunCode([&] { code = ReadEditorKey(h.ctx); }));
  EXPECT_EQ(code, 9);
  EXPECT_TRUE(h.terminal.keys.empty());
}

struct FieldRun {
  FieldExit exit = FieldExit::None;
  int key = -1;
  std::string field;
};

FieldRun RunEditField(Harness& h, FieldKind kind, const std::string& keyCode,
                      const std::string& field, int minimum, int maximum) {
  FieldRun run{FieldExit::None, -1, field};
  h.Keys({keyCode});
  const bool finished = h.RunCode([&] {
    if (kind == FieldKind::Link) {
      run.exit = EditLinkField(h.ctx, run.key, run.field, minimum, maximum, kRow, kColumn);
    } else {
      run.exit = EditField(h.ctx, kind, run.key, run.field, minimum, maximum, kRow, kColumn);
    }
  });
  EXPECT_TRUE(finished);
  return run;
}

TEST(EditField, ExitsKeysAndSteps) {
  struct Case {
    std::string key;
    FieldExit exit;
    int code;
    const char* field;
  };
  using enum FieldExit;
  const Case cases[] = {
      {"\t", Down, 9, "0500"},          {key::kDown, Down, 80, "0500"},
      {key::kShiftTab, Up, 15, "0500"}, {key::kUp, Up, 72, "0500"},
      {"\x1b", Out, 1000, "0500"},      {key::kPgDn, Out, 81, "0500"},
      {key::kPgUp, Out, 73, "0500"},    {"\r", Out, 13, "0500"},
      {key::kAltO, Out, 24, "0500"},    {key::kAltL, Out, 38, "0500"},
      {key::kAltN, Out, 49, "0500"},    {key::kAlt1, Out, 120, "0500"},
      {key::kAlt2, Out, 121, "0500"},   {"+", None, 43, "0600"},
      {"-", None, 45, "0400"},          {key::kRight, None, 77, "0F00"},
      {key::kLeft, None, 75, "0000"},   {key::kHome, None, 71, "0500"},
      {key::kAltS, None, 31, "0500"},   {key::F(3), None, 61, "0500"},
  };
  for (const auto& c : cases) {
    Harness h;
    const FieldRun run = RunEditField(h, FieldKind::Plain, c.key, "0500", 0, 127);
    EXPECT_EQ(run.exit, c.exit) << c.code;
    EXPECT_EQ(run.key, c.code) << c.code;
    EXPECT_EQ(run.field, c.field) << c.code;
  }
}

TEST(EditField, LeavingShowsTheNormalFormOfItsKind) {
  Harness h;
  h.ctx.screen.colours.offset = 8;
  MarkRow(h);
  RunEditField(h, FieldKind::Note, "\t", "3C00", 0, 127);
  ExpectForm(h, "  C3  ", kNormal, "note");

  MarkRow(h);
  RunEditField(h, FieldKind::Other, "\x1b", "0500", 0, 127);
  ExpectForm(h, " 5    ", kOtherNormal, "other");

  MarkRow(h);
  RunEditField(h, FieldKind::Plain, key::kUp, "0500", 0, 127);
  ExpectForm(h, " 5    ", kNormal, "plain");
}

TEST(EditField, AStepRedrawsTheValueSelected) {
  struct Case {
    FieldKind kind;
    const char* field;
    std::string key;
    const char* shown;
  };
  const Case cases[] = {
      {FieldKind::Plain, "0500", "+", " 6 "},  {FieldKind::Plain, "7E00", key::kRight, " 127"},
      {FieldKind::Note, "3B00", "+", "  C3 "}, {FieldKind::Note, "0100", "-", " Min "},
      {FieldKind::Other, "0A00", "-", " 9 "},
  };
  for (const auto& c : cases) {
    Harness h;
    h.ctx.screen.colours.offset = 8;
    MarkRow(h);
    const FieldRun run = RunEditField(h, c.kind, c.key, c.field, 0, 127);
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
    Harness h;
    h.ctx.screen.colours.offset = 8;
    FillPresetList(h, 64);
    MarkRow(h);
    std::string field = c.field;
    StepField(h.ctx, field, c.step, c.minimum, c.maximum, kRow, kColumn, c.kind.kind,
              c.kind.fxWidth);
    const std::string what = Describe(c.kind) + " field " + c.field;
    EXPECT_EQ(field, c.newField) << what;
    ExpectForm(h, c.shown, kSelected, what);
    EXPECT_EQ(h.ctx.screen.CurrentAttribute(), kSelected) << what;
  }
}

TEST(EditLinkField, EnterIsIgnoredOtherExitsStay) {
  struct Case {
    std::string key;
    FieldExit exit;
    int code;
  };
  using enum FieldExit;
  const Case cases[] = {
      {"\r", None, 13},      {"\x1b", Out, 1000}, {key::kPgDn, Out, 81},
      {key::kAltN, Out, 49}, {"\t", Down, 9},     {key::kUp, Up, 72},
  };
  for (const auto& c : cases) {
    Harness h;
    FillPresetList(h, 64);
    const FieldRun run = RunEditField(h, FieldKind::Link, c.key, "0200", -1, 63);
    EXPECT_EQ(run.exit, c.exit) << c.code;
    EXPECT_EQ(run.key, c.code) << c.code;
  }
}

TEST(EditLinkField, OutOfRangeLinkShowsBlanksUntilAStepPullsItToTheMaximum) {
  Harness h;
  h.ctx.screen.colours.offset = 8;
  FillPresetList(h, 64);
  MarkRow(h);
  FieldRun run = RunEditField(h, FieldKind::Link, key::kHome, "0001", -1, 63);
  EXPECT_EQ(run.field, "0001");
  ExpectForm(h, std::string(18, ' '), kSelected, "128 selected");

  run = RunEditField(h, FieldKind::Link, "+", run.field, -1, 63);
  EXPECT_EQ(run.field, "3F00");
  EXPECT_EQ(h.Text(kRow, kColumn, 18), Padded("64. Preset 64"));
}

TEST(EditLinkField, NoLinkStaysNoLinkAndStepsUpToTheFirstPreset) {
  Harness h;
  FillPresetList(h, 64);
  MarkRow(h);
  // Any negative link counts as no link and is stored as such.
  FieldRun run = RunEditField(h, FieldKind::Link, "-", "7E7F", -1, 63);
  EXPECT_EQ(run.field, "7F7F");
  ExpectForm(h, std::string(18, ' '), kSelected, "no link");

  run = RunEditField(h, FieldKind::Link, "+", run.field, -1, 63);
  EXPECT_EQ(run.field, "0000");
  EXPECT_EQ(h.Text(kRow, kColumn, 18), Padded("1. Preset 1"));
}

TEST(EditLinkField, ALinkBeyondAShortListShowsBlanks) {
  Harness h;
  h.ctx.editor.presetCount = 3;  // count says 3, the list holds fewer entries
  h.ctx.editor.presetList = {"", Padded("1. A")};
  MarkRow(h);
  ShowFieldSelected(h.ctx, "0200", kRow, kColumn, FieldKind::Link);
  EXPECT_EQ(h.Text(kRow, kColumn, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace pk
