/*
 * Drives EditTextField through a harness that queues keys, runs the editor and records bells and
 * screen cells. FieldRun bundles one run: when the queued keys run out with the field still open,
 * the result stays empty and the text, cursor and screen can be checked as they stand. The tests
 * cover editing keys, the allowed-character filter, which exit keys end the field, colours and
 * cursor shape, and a text longer than its view.
 */
#include "ui/text_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/keys.h"
#include "support/ui_harness.h"

namespace pk {
namespace {

constexpr int kRow = 5, kColumn = 10;

struct FieldRun {
  test::UiHarness h;
  std::string text;
  std::optional<FieldExitKey> result;  // none: the field is still open

  FieldRun(std::string start, std::vector<Key> keys, FieldExitKey lastExit,
           std::string allowed = "")
      : text(std::move(start)) {
    h.terminal.keys.assign(keys.begin(), keys.end());
    // No width is passed, so the width is the text's length and "AB" gives a two-column field.
    // lastExit limits which exit keys may close it.
    h.RunCode([&] { result = EditTextField(h.ctx, allowed, text, kRow, kColumn, 15, lastExit); });
  }
  // Position 0 is the first column, and the width w is one past the last.
  int Position() const { return h.ctx.screen.CursorColumn() - kColumn; }
};

TEST(EditTextField, EditingKeys) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<Key> keys;
    std::string text;
    int position;
    int bells;
  };
  using namespace key;
  const std::vector<Key> typeFive{Typed('a'), Typed('b'), Typed('c'), Typed('d'), Typed('e')};
  // The cursor can rest at w, where typing beeps. Insert needs a blank last character to push off,
  // so "ABC " takes one letter and beeps at the next. End goes just past the last non-blank.
  // Backspace and Delete shift the rest left and pad with a blank. Ctrl-Backspace blanks from the
  // start through the cursor's character ("ABCD" at 1 gives "  CD"). Ctrl-End blanks from the
  // cursor on, and Ctrl-Home blanks everything and goes to 0.
  const Case cases[] = {
      {"overwrite types over", "WXYZ", {Typed('a'), Typed('b')}, "abYZ", 2, 0},
      {"a full field beeps", "    ", typeFive, "abcd", 4, 1},
      {"insert moves the rest right", "AB  ", {kRight, kInsert, Typed('x')}, "AxB ", 2, 0},
      {"insert into a full field beeps", "ABCD", {kInsert, Typed('x')}, "ABCD", 0, 1},
      {"insert with one blank left", "ABC ", {kInsert, Typed('x'), Typed('y')}, "xABC", 1, 1},
      {"Insert again is overwrite", "AB  ", {kInsert, kInsert, Typed('x')}, "xB  ", 1, 0},
      {"End skips trailing blanks", "AB  ", {kEnd}, "AB  ", 2, 0},
      {"End on blanks goes home", "    ", {kRight, kEnd}, "    ", 0, 0},
      {"End keeps inner blanks", "A B ", {kEnd}, "A B ", 3, 0},
      {"Home", "ABCD", {kEnd, kHome}, "ABCD", 0, 0},
      {"Left at 0 beeps", "ABCD", {kLeft}, "ABCD", 0, 1},
      {"Right at w beeps", "AB", {kRight, kRight, kRight}, "AB", 2, 1},
      {"Backspace at 0 is silent", "ABCD", {kBackspace}, "ABCD", 0, 0},
      {"Backspace", "ABCD", {kRight, kRight, kBackspace}, "ACD ", 1, 0},
      {"Delete", "ABCD", {kRight, kDelete}, "ACD ", 1, 0},
      {"Delete at w is silent", "ABCD", {kEnd, kDelete}, "ABCD", 4, 0},
      {"Ctrl-Backspace up to the cursor", "ABCD", {kRight, kCtrlBackspace}, "  CD", 1, 0},
      {"Ctrl-Backspace at w blanks all", "ABCD", {kEnd, kCtrlBackspace}, "    ", 4, 0},
      {"Ctrl-Home blanks all", "ABCD", {kRight, kCtrlHome}, "    ", 0, 0},
      {"Ctrl-End blanks the rest", "ABCD", {kRight, kRight, kCtrlEnd}, "AB  ", 2, 0},
      {"other keys beep", "AB", {kF1, kAltE, Typed('\x02'), Typed('\xE9')}, "AB", 0, 4},
      // Extended keys whose numbers are those of allowed characters type nothing.
      {"extended keys type nothing", "AB", {Extended('x'), Extended('A')}, "AB", 0, 2},
  };
  for (const auto& c : cases) {
    // None of these keys is Esc or Enter, so each run leaves the field open, which ASSERT_FALSE
    // confirms.
    FieldRun run(c.start, c.keys, FieldExitKey::Enter);
    ASSERT_FALSE(run.result) << c.name;
    EXPECT_EQ(run.text, c.text) << c.name;
    EXPECT_EQ(run.Position(), c.position) << c.name;
    EXPECT_EQ(run.h.terminal.bells, c.bells) << c.name;
    EXPECT_EQ(run.h.Text(kRow, kColumn, static_cast<int>(c.text.size())), c.text) << c.name;
  }
}

TEST(EditTextField, AllowedCharacters) {
  using key::Typed;
  // Lower-case 'a' is not in the list and beeps like '%', so there is no case folding; 'B' then
  // lands at 0 and '_' at 1.
  FieldRun limited("    ", {Typed('a'), Typed('%'), Typed('B'), Typed('_')}, FieldExitKey::Enter,
                   "_-1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(limited.text, "B_  ");
  EXPECT_EQ(limited.h.terminal.bells, 2);
  // With an empty list, '~', a blank and '%' are all typed, while in EditingKeys a control code
  // and 0xE9 beep.
  FieldRun any("   ", {Typed('~'), Typed(' '), Typed('%')}, FieldExitKey::Enter);
  EXPECT_EQ(any.text, "~ %");
  EXPECT_EQ(any.h.terminal.bells, 0);
}

TEST(EditTextField, ExitKeysUpToTheLastOneGiven) {
  struct Case {
    Key pressed;
    FieldExitKey last;
    std::optional<FieldExitKey> result;  // none: beeps and the field stays open
  };
  using namespace key;
  using enum FieldExitKey;
  const auto none = std::nullopt;
  const FieldExitKey f2 = FunctionExitKey(F1, 2);
  // An exit key past lastExit beeps and keeps the field open. With Enter last, only Esc and Enter
  // close it. F2 beeps against F1 but closes against FunctionExitKey(F1, 2), and Alt-F10 beeps
  // against FunctionExitKey(AltF1, 9).
  const Case cases[] = {
      {kEsc, Enter, Esc},
      {kEnter, Enter, Enter},
      {kTab, Enter, none},
      {kUp, Enter, none},
      {kF1, Enter, none},
      {kCtrlEnter, CtrlEnter, CtrlEnter},
      {kTab, Tab, Tab},
      {kShiftTab, ShiftTab, ShiftTab},
      {kUp, Up, Up},
      {kDown, Down, Down},
      {kPgUp, PgUp, PgUp},
      {kPgDn, PgDn, PgDn},
      {kCtrlG, CtrlG, CtrlG},
      {kCtrlA, CtrlA, CtrlA},
      {kF1, F1, F1},
      {kF2, F1, none},
      {kF2, f2, f2},
      {kF10, F10, F10},
      {ShiftF(1), ShiftF1, ShiftF1},
      {ShiftF(10), ShiftF10, ShiftF10},
      {CtrlF(1), CtrlF1, CtrlF1},
      {CtrlF(10), CtrlF10, CtrlF10},
      {AltF(1), AltF1, AltF1},
      {AltF(10), FunctionExitKey(AltF1, 9), none},
      {AltF(10), AltF10, AltF10},
      // Esc alone would be no choice: every key ends the field then.
      {AltF(10), Esc, AltF10},
      {kPgDn, Esc, PgDn},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    FieldRun run("AB", {c.pressed}, c.last);
    EXPECT_EQ(run.result, c.result) << "case " << i;
    EXPECT_EQ(run.h.terminal.bells, c.result ? 0 : 1) << "case " << i;
  }
  // A typed character with an exit key's number ("H" and Up are 72) is typed.
  FieldRun typed("  ", {Typed('H')}, AltF10);
  EXPECT_FALSE(typed.result);
  EXPECT_EQ(typed.text, "H ");
  EXPECT_EQ(typed.h.terminal.bells, 0);
}

TEST(EditTextField, ColoursAndCursor) {
  test::UiHarness h;
  h.ctx.screen.PutText(kRow, 1, std::string(30, '#'), 0x1E);
  h.ctx.screen.MoveCursor(20, 3);
  h.ctx.screen.SetCursorShape(CursorShape::Hidden);
  std::string text = "AB  ";
  h.Keys({key::Typed('x'), key::kInsert});
  EXPECT_FALSE(
      h.RunCode([&] { EditTextField(h.ctx, "", text, kRow, kColumn, 15, FieldExitKey::Enter); }));
  // Overwrite put 'x' over 'A' before Insert changed the mode. The '#' on each side shows that
  // only the four field columns were drawn.
  EXPECT_EQ(h.Text(kRow, kColumn - 1, 6), "#xB  #");
  // Colour 15 is 0x0F, reversed to 0xF0, and dropping the blink bit gives 0x70.
  EXPECT_EQ(h.Attr(kRow, kColumn), 0x70);
  EXPECT_EQ(h.Attr(kRow, kColumn + 3), 0x70);
  EXPECT_EQ(h.Attr(kRow, kColumn + 4), 0x1E);
  // While the field is open, the cursor sits in it and shows HalfBlock in insert mode; the saved
  // position and shape come back only on exit.
  EXPECT_EQ(h.ctx.screen.Cursor(), CursorShape::HalfBlock);
  EXPECT_EQ(h.ctx.screen.CursorRow(), kRow);

  h.Keys({key::kRight});
  EXPECT_FALSE(
      h.RunCode([&] { EditTextField(h.ctx, "", text, kRow, kColumn, 15, FieldExitKey::Enter); }));
  EXPECT_EQ(h.ctx.screen.Cursor(), CursorShape::Underline);  // each call starts overwriting

  h.ctx.screen.MoveCursor(20, 3);
  h.ctx.screen.SetCursorShape(CursorShape::Hidden);
  h.Keys({key::kInsert, key::kEnd, key::kEnter});
  FieldExitKey result = FieldExitKey::Esc;
  EXPECT_TRUE(h.RunCode(
      [&] { result = EditTextField(h.ctx, "", text, kRow, kColumn, 0x4E, FieldExitKey::Enter); }));
  EXPECT_EQ(result, FieldExitKey::Enter);
  EXPECT_EQ(h.Attr(kRow, kColumn), 0x64);  // blink dropped from the reversed colour
  // On exit the cursor goes back to row 20, column 3, and to its Hidden shape.
  EXPECT_EQ(h.ctx.screen.CursorRow(), 20);
  EXPECT_EQ(h.ctx.screen.CursorColumn(), 3);
  EXPECT_EQ(h.ctx.screen.Cursor(), CursorShape::Hidden);
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

TEST(EditTextField, ALongTextScrollsInItsViewAndComesBackWhole) {
  using namespace key;
  // The text has 41 characters, shown through a 10-column view set by the last argument.
  const std::string whole = "/home/someone/a rather long/path/of banks";
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::string shown;  // the 10 columns of the view
    int cursorColumn;   // from the field's start
    std::string text;
  };
  // End puts position 41 at view column 10, so the view starts at 31. After Ctrl-Home blanks
  // everything, eleven letters bring the cursor to position 11, but the view starts at 2 and shows
  // it at column 9. The text keeps all 41 characters, padded with blanks.
  const Case cases[] = {
      {"opens at the start", {}, "/home/some", 0, whole},
      {"End shows the tail", {kEnd}, "h/of banks", 10, whole},
      {"Home comes back", {kEnd, kHome}, "/home/some", 0, whole},
      {"typing past the view scrolls",
       {kCtrlHome, Typed('a'), Typed('b'), Typed('c'), Typed('d'), Typed('e'), Typed('f'),
        Typed('g'), Typed('h'), Typed('i'), Typed('j'), Typed('k')},
       "cdefghijk ",
       9,
       "abcdefghijk" + std::string(whole.size() - 11, ' ')},
  };
  for (const auto& c : cases) {
    test::UiHarness h;
    std::string text = whole;
    // The keys run out with the field still open, to look at it.
    h.terminal.keys.assign(c.keys.begin(), c.keys.end());
    h.RunCode([&] { EditTextField(h.ctx, "", text, kRow, kColumn, 15, FieldExitKey::Esc, 10); });
    const int cursor = h.ctx.screen.CursorColumn() - kColumn;
    EXPECT_EQ(h.Text(kRow, kColumn, 10), c.shown) << c.what;
    EXPECT_EQ(h.Text(kRow, kColumn + 10, 1), " ") << c.what << ": nothing past the view";
    EXPECT_EQ(cursor, c.cursorColumn) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
}

}  // namespace
}  // namespace pk
