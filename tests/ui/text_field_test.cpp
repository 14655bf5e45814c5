#include "ui/text_field.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/harness.h"

namespace pk {
namespace {

constexpr int kRow = 5, kColumn = 10;

struct FieldRun {
  test::Harness h;
  std::string text;
  int result = -1;  // -1: the field is still open
  bool ended = false;

  FieldRun(std::string start, std::vector<std::string> keys, int highestExit = 0,
           std::string allowed = "")
      : text(std::move(start)) {
    for (auto& k : keys) h.terminal.keys.push_back(k);
    ended = h.RunCode(
        [&] { result = EditTextField(h.ctx, allowed, text, kRow, kColumn, 15, highestExit); });
  }
  int Position() const { return h.ctx.screen.CursorColumn() - kColumn; }
};

TEST(EditTextField, EditingKeys) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<std::string> keys;
    std::string text;
    int position;
    int bells;
  };
  using namespace key;
  const std::vector<std::string> typeFive{"a", "b", "c", "d", "e"};
  const Case cases[] = {
      {"overwrite types over", "WXYZ", {"a", "b"}, "abYZ", 2, 0},
      {"a full field beeps", "    ", typeFive, "abcd", 4, 1},
      {"insert moves the rest right", "AB  ", {kRight, kInsert, "x"}, "AxB ", 2, 0},
      {"insert into a full field beeps", "ABCD", {kInsert, "x"}, "ABCD", 0, 1},
      {"insert with one blank left", "ABC ", {kInsert, "x", "y"}, "xABC", 1, 1},
      {"Insert again is overwrite", "AB  ", {kInsert, kInsert, "x"}, "xB  ", 1, 0},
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
      {"other keys beep", "AB", {F(1), kAltE, "\x02", std::string(1, '\xE9')}, "AB", 0, 4},
  };
  for (const auto& c : cases) {
    FieldRun run(c.start, c.keys, 1);
    ASSERT_FALSE(run.ended) << c.name;
    EXPECT_EQ(run.text, c.text) << c.name;
    EXPECT_EQ(run.Position(), c.position) << c.name;
    EXPECT_EQ(run.h.terminal.bells, c.bells) << c.name;
    EXPECT_EQ(run.h.Text(kRow, kColumn, static_cast<int>(c.text.size())), c.text) << c.name;
  }
}

TEST(EditTextField, AllowedCharacters) {
  FieldRun limited("    ", {"a", "%", "B", "_"}, 1, "_-1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(limited.text, "B_  ");
  EXPECT_EQ(limited.h.terminal.bells, 2);
  FieldRun any("   ", {"~", " ", "%"}, 1);
  EXPECT_EQ(any.text, "~ %");
  EXPECT_EQ(any.h.terminal.bells, 0);
}

TEST(EditTextField, ExitKeysUpToTheHighestIndex) {
  struct Case {
    std::string key;
    int highest;
    int result;  // -1: beeps and the field stays open
  };
  using namespace key;
  const Case cases[] = {
      {kEsc, 1, 0},        {kEnter, 1, 1},      {kTab, 1, -1},        {kUp, 1, -1},
      {F(1), 1, -1},       {kCtrlEnter, 2, 2},  {kTab, 3, 3},         {kShiftTab, 4, 4},
      {kUp, 5, 5},         {kDown, 6, 6},       {kPgUp, 7, 7},        {kPgDn, 8, 8},
      {kCtrlG, 9, 9},      {kCtrlA, 10, 10},    {F(1), 11, 11},       {F(2), 11, -1},
      {F(10), 20, 20},     {ShiftF(1), 21, 21}, {ShiftF(10), 30, 30}, {CtrlF(1), 31, 31},
      {CtrlF(10), 40, 40}, {AltF(1), 41, 41},   {AltF(10), 49, -1},   {AltF(10), 50, 50},
      {AltF(10), 0, 50},   {AltF(10), -3, 50},  {kPgDn, 0, 8},
  };
  for (const auto& c : cases) {
    FieldRun run("AB", {c.key}, c.highest);
    EXPECT_EQ(run.ended, c.result >= 0) << c.highest << " " << c.result;
    EXPECT_EQ(run.result, c.result) << c.highest;
    EXPECT_EQ(run.h.terminal.bells, c.result >= 0 ? 0 : 1) << c.highest << " " << c.result;
  }
}

TEST(EditTextField, ColoursAndCursor) {
  test::Harness h;
  h.ctx.screen.PutText(kRow, 1, std::string(30, '#'), 0x1E);
  h.ctx.screen.MoveCursor(20, 3);
  h.ctx.screen.SetCursorShape(CursorShape::Hidden);
  std::string text = "AB  ";
  h.Keys({"x", key::kInsert});
  EXPECT_FALSE(h.RunCode([&] { EditTextField(h.ctx, "", text, kRow, kColumn, 15, 1); }));
  EXPECT_EQ(h.Text(kRow, kColumn - 1, 6), "#xB  #");
  EXPECT_EQ(h.Attr(kRow, kColumn), 0x70);
  EXPECT_EQ(h.Attr(kRow, kColumn + 3), 0x70);
  EXPECT_EQ(h.Attr(kRow, kColumn + 4), 0x1E);
  EXPECT_EQ(h.ctx.screen.Cursor(), CursorShape::HalfBlock);
  EXPECT_EQ(h.ctx.screen.CursorRow(), kRow);

  h.Keys({key::kRight});
  EXPECT_FALSE(h.RunCode([&] { EditTextField(h.ctx, "", text, kRow, kColumn, 15, 1); }));
  EXPECT_EQ(h.ctx.screen.Cursor(), CursorShape::Underline);  // each call starts overwriting

  h.ctx.screen.MoveCursor(20, 3);
  h.ctx.screen.SetCursorShape(CursorShape::Hidden);
  h.Keys({key::kInsert, key::kEnd, key::kEnter});
  int result = -1;
  EXPECT_TRUE(h.RunCode([&] { result = EditTextField(h.ctx, "", text, kRow, kColumn, 0x4E, 1); }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(h.Attr(kRow, kColumn), 0x64);  // blink dropped from the reversed colour
  EXPECT_EQ(h.ctx.screen.CursorRow(), 20);
  EXPECT_EQ(h.ctx.screen.CursorColumn(), 3);
  EXPECT_EQ(h.ctx.screen.Cursor(), CursorShape::Hidden);
}

}  // namespace
}  // namespace pk
