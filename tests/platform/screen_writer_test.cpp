#include "platform/screen_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pk {
namespace {

// xterm-like control strings; colour n is "3n"/"9n" (text) and "4n" (background).
TerminalCodes XtermCodes(ColourMode colours = ColourMode::Sixteen) {
  TerminalCodes codes;
  codes.colours = colours;
  for (int i = 0; i < 16; ++i) {
    codes.foreground[static_cast<std::size_t>(i)] =
        "\x1b[" + std::to_string(i < 8 ? 30 + i : 90 + i - 8) + "m";
  }
  for (int i = 0; i < 8; ++i) {
    codes.background[static_cast<std::size_t>(i)] = "\x1b[" + std::to_string(40 + i) + "m";
  }
  codes.plain = "\x1b(B\x1b[m";
  codes.bold = "\x1b[1m";
  codes.blink = "\x1b[5m";
  codes.reverse = "\x1b[7m";
  codes.hideCursor = "\x1b[?25l";
  codes.showCursor = "\x1b[?25h";
  codes.underlineCursor = "\x1b[3 q";
  codes.blockCursor = "\x1b[1 q";
  codes.moveTo = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  codes.moveToRow = [](int row) { return "\x1b[" + std::to_string(row + 1) + "d"; };
  codes.moveToColumn = [](int column) { return "\x1b[" + std::to_string(column + 1) + "G"; };
  codes.moveRight = [](int count) { return "\x1b[" + std::to_string(count) + "C"; };
  codes.eraseCharacters = [](int count) { return "\x1b[" + std::to_string(count) + "X"; };
  codes.eraseLine = "\x1b[K";
  codes.eraseBelow = "\x1b[J";
  codes.erasesInColour = true;
  return codes;
}

void Put(Grid& grid, int row, int column, std::string_view text, std::uint8_t attribute) {
  for (char c : text) {
    grid[static_cast<std::size_t>(row * kScreenColumns + column++)] = {static_cast<std::uint8_t>(c),
                                                                       attribute};
  }
}

std::string Visible(const std::string& bytes) {
  std::string out;
  for (char c : bytes) out += c == '\x1b' ? std::string("^[") : std::string(1, c);
  return out;
}

// A writer that has drawn `base` (grey on black, hidden cursor) already, and left the
// cursor at the end, an unknown place.
struct Drawn {
  explicit Drawn(TerminalCodes codes = XtermCodes()) : writer(std::move(codes)) {
    base[kScreenRows * kScreenColumns - 1].character = '#';
    writer.Update(base, 0, 0, CursorShape::Hidden);
  }
  std::string Show(const Grid& grid, CursorShape cursor = CursorShape::Hidden, int row = 0,
                   int column = 0) {
    return Visible(writer.Update(grid, row, column, cursor));
  }
  ScreenWriter writer;
  Grid base{};
};

TEST(ScreenWriter, FirstUpdateDrawsEveryCellAndLaterOnesOnlyChanges) {
  ScreenWriter writer(XtermCodes());
  Grid grid{};
  Put(grid, 0, 0, "Hi", 0x1F);
  const std::string first = Visible(writer.Update(grid, 0, 0, CursorShape::Hidden));
  EXPECT_EQ(first, "^[[1;1H^[(B^[[0;97;41mHi^[[37;40m^[[J^[[?25l");
  EXPECT_EQ(writer.Update(grid, 0, 0, CursorShape::Hidden), "");

  // Without erasing, every cell is written.
  TerminalCodes plain = XtermCodes();
  plain.eraseCharacters = nullptr;
  plain.eraseLine.clear();
  plain.eraseBelow.clear();
  const std::string all = Visible(ScreenWriter(plain).Update(grid, 0, 0, CursorShape::Hidden));
  EXPECT_NE(all.find("^[[2;1H" + std::string(80, ' ') + "^[[3;1H"), std::string::npos);
  EXPECT_TRUE(all.ends_with(" ^[[?25l"));
}

TEST(ScreenWriter, WritesOnlyWhatTheTerminalDoesNotHave) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string_view>> texts;  // row 3 from the column, attribute
    std::uint8_t attribute;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      // No reset at the end: the attributes stay for the next change.
      {"one changed cell", {{10, "X"}}, 0x1F, "^[[4;11H^[[97;41mX"},
      {"same look as now", {{10, "X"}}, 0x07, "^[[4;11HX"},
      // Unchanged cells between two changes are written again when that is shorter.
      {"short gap", {{10, "AB"}, {14, "C"}}, 0x07, "^[[4;11HAB  C"},
      {"long gap", {{10, "A"}, {40, "B"}}, 0x07, "^[[4;11HA^[[41GB"},
      {"gap in another look", {{10, "A"}, {13, "B"}}, 0x1F, "^[[4;11H^[[97;41mA^[[2CB"},
      {"blink", {{0, "Z"}}, 0x8F, "^[[4;1H^[[5;97mZ"},
      {"next row, same column", {{10, "A"}, {91, "B"}}, 0x07, "^[[4;11HA^[[5dB"},
  };
  for (const auto& c : cases) {
    Drawn drawn;
    Grid grid = drawn.base;
    for (const auto& [column, text] : c.texts) Put(grid, 3, column, text, c.attribute);
    EXPECT_EQ(drawn.Show(grid), c.bytes) << c.what;
  }
}

TEST(ScreenWriter, ErasesBlanksWhereThatIsShorter) {
  const std::string blanks9(9, ' ');
  const std::string blanks20(20, ' ');
  struct Case {
    const char* what;
    int column;
    std::string text;
    std::uint8_t attribute;
    bool erasesInColour;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"a long run", 10, "X" + blanks20 + "Y", 0x1F, true, "^[[4;11H^[[97;41mX^[[20X^[[32GY"},
      {"a short run", 10, "X" + blanks9 + "Y", 0x1F, true, "^[[4;11H^[[97;41mX" + blanks9 + "Y"},
      {"no background colour erase", 10, "X" + blanks20 + "Y", 0x1F, false,
       "^[[4;11H^[[97;41mX" + blanks20 + "Y"},
      // To the end of the line: erasing reaches past the grid, which is black.
      {"line end, black", 70, "X" + blanks9, 0x0F, true, "^[[4;71H^[[97mX^[[K"},
      {"line end, coloured", 70, "X" + blanks9, 0x1F, true, "^[[4;71H^[[97;41mX" + blanks9},
  };
  for (const auto& c : cases) {
    TerminalCodes codes = XtermCodes();
    codes.erasesInColour = c.erasesInColour;
    Drawn drawn(codes);
    Grid grid = drawn.base;
    Put(grid, 3, c.column, c.text, c.attribute);
    EXPECT_EQ(drawn.Show(grid), c.bytes) << c.what;
  }

  // Everything from a cell on is blank: erased to the end of the window.
  Drawn drawn;
  Grid grid = drawn.base;
  for (auto& cell : grid) cell = {' ', 0x0F};
  Put(grid, 0, 0, "A", 0x0F);
  EXPECT_EQ(drawn.Show(grid), "^[[1;1H^[[97mA^[[J");
}

TEST(ScreenWriter, KeepsTheAttributesAndPlaceBetweenUpdates) {
  Drawn drawn;
  Grid grid = drawn.base;
  Put(grid, 5, 0, "A", 0x8E);
  EXPECT_EQ(drawn.Show(grid), "^[[6;1H^[[5;96mA");
  Put(grid, 5, 1, "B", 0x8E);
  EXPECT_EQ(drawn.Show(grid), "B");
  // Blink goes off only with everything else.
  Put(grid, 5, 2, "C", 0x0E);
  EXPECT_EQ(drawn.Show(grid), "^[(B^[[0;96;40mC");
}

TEST(ScreenWriter, MovesTheCursorOnlyWhenItIsShown) {
  Drawn drawn;
  Grid grid = drawn.base;
  EXPECT_EQ(drawn.Show(grid, CursorShape::Underline, 7, 20), "^[[8;21H^[[?25h^[[3 q");
  EXPECT_TRUE(drawn.writer.CursorShaped());
  EXPECT_EQ(drawn.Show(grid, CursorShape::Underline, 7, 20), "");
  // Over two blanks of the current look: shorter than any motion.
  EXPECT_EQ(drawn.Show(grid, CursorShape::HalfBlock, 7, 22), "  ^[[1 q");
  Put(grid, 2, 0, "x", 0x07);
  // Hidden: the cursor stays after the change.
  EXPECT_EQ(drawn.Show(grid, CursorShape::Hidden, 7, 22), "^[[3;1Hx^[[?25l");
  Put(grid, 2, 1, "y", 0x07);
  EXPECT_EQ(drawn.Show(grid, CursorShape::Hidden, 20, 5), "y");
}

TEST(ScreenWriter, ReleaseLeavesPlainAttributesAndForgetsTheScreen) {
  Drawn drawn;
  Grid grid = drawn.base;
  Put(grid, 0, 0, "A", 0x1F);
  drawn.Show(grid);
  EXPECT_EQ(Visible(drawn.writer.Release()), "^[(B^[[0;37;40m");
  // Nothing written since: nothing to undo.
  EXPECT_EQ(drawn.writer.Release(), "");
  // From an unknown place and attributes, the cursor hidden again.
  const std::string again = Visible(drawn.writer.Update(grid, 0, 0, CursorShape::Hidden));
  EXPECT_TRUE(again.starts_with("^[[1;1H^[(B^[[0;97;41mA^[[37;40m")) << again;
  EXPECT_TRUE(again.ends_with("#^[[?25l")) << again;
}

TEST(ScreenWriter, ColourModes) {
  struct Case {
    ColourMode colours;
    std::uint8_t attribute;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {ColourMode::Sixteen, 0x4E, "^[[96;44mA"},
      {ColourMode::Eight, 0x4E, "^[[1;36;44mA"},  // bright text is bold
      {ColourMode::Eight, 0x46, "^[[36;44mA"},
      {ColourMode::None, 0x70, "^[[7mA"},  // dark text on light: reverse
      {ColourMode::None, 0x1F, "^[[1mA"},  // light text on dark: bold
      {ColourMode::None, 0x11, " "},       // text in the background colour is not seen
      {ColourMode::None, 0xF0, "^[[5;7mA"},
  };
  for (const auto& c : cases) {
    Drawn drawn(XtermCodes(c.colours));
    Grid grid = drawn.base;
    Put(grid, 0, 0, "A", c.attribute);
    EXPECT_EQ(drawn.Show(grid), "^[[1;1H" + c.bytes)
        << static_cast<int>(c.colours) << " " << int{c.attribute};
  }
}

// A terminal without UTF-8 draws frames in its line-drawing set: switched on for them and
// off for text, and never assumed on after anything that may have switched it off.
TEST(ScreenWriter, SwitchesTheLineSetOnlyWhereTheCharactersChange) {
  TerminalCodes codes = XtermCodes();
  codes.glyphs =
      LegacyGlyphs({"jjkkllmmqqxx", "\x1b(0", "\x1b(B"}, [](char32_t) { return std::string(); });
  Drawn drawn(codes);
  Grid grid = drawn.base;
  Put(grid, 0, 0,
      "\xDA\xC4\xC4\xBF"
      "ab\xB3",
      0x07);
  EXPECT_EQ(drawn.Show(grid), "^[[1;1H^[(0lqqk^[(Bab^[(0x");
  // Moving over text in the other set is no shortcut.
  Put(grid, 0, 8, "\xC4", 0x07);
  EXPECT_EQ(drawn.Show(grid), "^[[9Gq");
  // sgr0 switches the set off on xterm: after it the set is switched on again, and text
  // needs no switch back.
  Put(grid, 1, 0, "\xC4", 0x87);
  Put(grid, 1, 1, "\xC4", 0x07);
  Put(grid, 1, 2, "Z", 0x87);
  Put(grid, 1, 3, "Y", 0x07);
  EXPECT_EQ(drawn.Show(grid), "^[[2;1H^[[5mq^[(B^[[0;37;40m^[(0q^[[5m^[(BZ^[(B^[[0;37;40mY");
  EXPECT_EQ(Visible(drawn.writer.Release()), "");
  // Where sgr0 does not carry the switch, the set is unknown after it.
  codes.plain = "\x1b[m";
  Drawn other(codes);
  Grid row = other.base;
  Put(row, 0, 0, "\xC4", 0x87);
  Put(row, 0, 1, "Y", 0x07);
  EXPECT_EQ(other.Show(row), "^[[1;1H^[[5m^[(0q^[[0;37;40m^[(BY");
}

// On a UTF-8 terminal the shade and the single lines go through the line-drawing set,
// where a run of one of them is repeated; a letter that looks like a line piece there is
// no part of its run.
TEST(ScreenWriter, RepeatsLinePiecesInTheLineSet) {
  TerminalCodes codes = XtermCodes();
  codes.glyphs = Utf8GlyphsWithLineSet({"aaqqxx", "\x1b(0", "\x1b(B"});
  codes.repeatLast = [](int count) { return "\x1b[" + std::to_string(count) + "b"; };
  Drawn drawn(codes);
  Grid grid = drawn.base;
  Put(grid, 0, 0, "\xBA" + std::string(10, '\xB1') + "\xBA", 0x70);
  Put(grid, 1, 0, std::string(6, '\xC4') + "qqqqqq", 0x70);
  EXPECT_EQ(drawn.Show(grid),
            "^[[1;1H^[[30;47m\u2551^[(0a^[[9b^[(B\u2551^[[2;1H^[(0q^[[5b^[(Bq^[[5b");
}

TEST(ScreenWriter, BottomRightCellNeverScrolls) {
  TerminalCodes codes = XtermCodes();
  codes.lastCellScrolls = true;
  codes.marginsOff = "\x1b[?7l";
  codes.marginsOn = "\x1b[?7h";
  Drawn withMargins(codes);
  Grid grid = withMargins.base;
  Put(grid, kScreenRows - 1, kScreenColumns - 1, "Z", 0x07);
  EXPECT_EQ(withMargins.Show(grid), "^[[25;80H^[[?7lZ^[[?7h");

  codes.marginsOff.clear();
  Drawn without(codes);
  EXPECT_EQ(without.Show(grid), "");
}

TEST(ScreenWriter, RepeatsRunsOfOneCharacterWhereTheTerminalCan) {
  const std::string shade = "\xe2\x96\x92";  // the PC's 0xB1, three bytes in UTF-8
  const std::string shades(10, '\xB1');
  const std::string equals(10, '=');
  struct Case {
    const char* what;
    int row, column;
    std::string text;
    bool canRepeat;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"a long run", 3, 10, equals + "Y", true, "^[[4;11H^[[97;41m=^[[9bY"},
      {"without rep", 3, 10, equals, false, "^[[4;11H^[[97;41m" + equals},
      // tmux, for one, drops a repeat that follows a character of several bytes.
      {"a character of several bytes is written out", 3, 10, shades, true,
       "^[[4;11H^[[97;41m" +
           [&] {
             std::string all;
             for (int i = 0; i < 10; ++i) all += shade;
             return all;
           }()},
      {"too short to gain", 3, 10, "AAAB", true, "^[[4;11H^[[97;41mAAAB"},
      {"worth it", 3, 10, "AAAAAAB", true, "^[[4;11H^[[97;41mA^[[5bB"},
      // The run ends the row: the cursor's place is unknown after it, so the next
      // change moves in full.
      {"to the row end", 3, 70, equals + "Q", true, "^[[4;71H^[[97;41m=^[[9b^[[5;1HQ"},
      // The bottom-right cell is written on its own, margins off.
      {"into the corner", kScreenRows - 1, 70, equals, true,
       "^[[25;71H^[[97;41m=^[[8b^[[?7l=^[[?7h"},
  };
  for (const auto& c : cases) {
    TerminalCodes codes = XtermCodes();
    if (c.canRepeat) {
      codes.repeatLast = [](int count) { return "\x1b[" + std::to_string(count) + "b"; };
    }
    codes.lastCellScrolls = true;
    codes.marginsOff = "\x1b[?7l";
    codes.marginsOn = "\x1b[?7h";
    Drawn drawn(codes);
    Grid grid = drawn.base;
    Put(grid, c.row, c.column, c.text, 0x1F);
    EXPECT_EQ(drawn.Show(grid), Visible(c.bytes)) << c.what;
  }
}

TEST(ScreenWriter, ARepeatEndsAtTheLastChangedCell) {
  TerminalCodes codes = XtermCodes();
  codes.repeatLast = [](int count) { return "\x1b[" + std::to_string(count) + "b"; };
  Drawn drawn(codes);
  Grid grid = drawn.base;
  Put(grid, 2, 0, std::string(40, '='), 0x1F);
  drawn.Show(grid);
  // Cells 5-14 change (too short a run to gain); then they go back, 15-39 already look
  // so: the repeat covers only the change.
  Put(grid, 2, 5, "-----", 0x1F);
  Put(grid, 2, 12, "---", 0x1F);
  Put(grid, 2, 15, "=====", 0x1F);
  EXPECT_EQ(drawn.Show(grid), "^[[6G-----==---");
  Put(grid, 2, 5, std::string(10, '='), 0x1F);
  EXPECT_EQ(drawn.Show(grid), "^[[6G=^[[9b");
}

// Where the cursor waits after the last column (am with xenl), the next row's first cell
// needs no motion: the character written goes there. Anything else from that place
// (another cell, an erase, a terminal without the delayed wrap) moves in full.
TEST(ScreenWriter, ARowWrittenToItsEndLeadsIntoTheNextRow) {
  struct Case {
    const char* what;
    bool wraps;
    int column;  // of the change on row 5
    std::uint8_t look;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"next row's first cell", true, 0, 0x1F, "^[[4;76H^[[97;41mABCDEF"},
      {"a look change on the way", true, 0, 0x70, "^[[4;76H^[[97;41mABCDE^[[30;47mF"},
      {"not the first cell", true, 1, 0x1F, "^[[4;76H^[[97;41mABCDE^[[5;2HF"},
      {"no delayed wrap", false, 0, 0x1F, "^[[4;76H^[[97;41mABCDE^[[5;1HF"},
  };
  for (const auto& c : cases) {
    TerminalCodes codes = XtermCodes();
    codes.wrapsToNextRow = c.wraps;
    Drawn drawn(codes);
    Grid grid = drawn.base;
    Put(grid, 3, kScreenColumns - 5, "ABCDE", 0x1F);
    Put(grid, 4, c.column, "F", c.look);
    EXPECT_EQ(drawn.Show(grid), c.bytes) << c.what;
  }

  // Erasing goes from where the cursor stands, which is still the end of the row above.
  TerminalCodes codes = XtermCodes();
  codes.wrapsToNextRow = true;
  Drawn drawn(codes);
  Grid grid = drawn.base;
  Put(grid, 4, 0, std::string(40, 'X'), 0x07);
  drawn.Show(grid);
  Put(grid, 3, kScreenColumns - 5, "ABCDE", 0x07);
  Put(grid, 4, 0, std::string(40, ' '), 0x07);
  EXPECT_EQ(drawn.Show(grid), "^[[4;76HABCDE^[[5;1H^[[K");

  // A whole frame of full rows: one motion, at the start.
  Grid frame{};
  for (int row = 0; row < kScreenRows; ++row) {
    Put(frame, row, 0, std::string(kScreenColumns, static_cast<char>('a' + row)),
        static_cast<std::uint8_t>(row % 2 == 0 ? 0x1F : 0x70));
  }
  const std::string all = Visible(ScreenWriter(codes).Update(frame, 0, 0, CursorShape::Hidden));
  EXPECT_EQ(all.find('H'), all.rfind('H')) << all;
}

}  // namespace
}  // namespace pk
