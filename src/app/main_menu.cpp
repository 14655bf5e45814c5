/*
 * Draws the main menu once and keeps it in screen buffer 0, then lets the user move a highlight
 * over six choices while an information panel describes the highlighted one. MainMenu runs SetUp
 * and Draw only while ctx.menus.mainMenu.mainTitle is empty. SetUp fills the title, so later calls
 * skip drawing and restore buffer 0 instead. Loop reads menu keys and redraws the old and new
 * entries through MoveHighlight until an entry is chosen. It then saves buffer 0 again, so the
 * next restore shows the last highlight and panel. The highlighted row lives in the shared state,
 * so it survives between calls.
 */
#include "app/main_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "app/context.h"
#include "ui/menu_keys.h"
#include "ui/window.h"
#include "version.h"

namespace pk {
namespace {

// The information panel always prints all 14 lines, so each entry's text must have exactly this
// many lines.
constexpr int kChoiceCount = 6;
constexpr int kInfoLines = 14;
constexpr int kChoicesTop = 10;
// The choices and the information each open with a heading and a rule.
constexpr int kFirstChoiceRow = kChoicesTop + 2;

// Inside areas of the windows: the shaded backdrop, the choices and the information panel.
constexpr Rect kBackdropArea{2, 2, 79, 23};
// The bottom is 12 + 6 - 1 = 17, so the six choices sit on rows 12 to 17.
constexpr Rect kChoicesArea{21, kChoicesTop, 36, kFirstChoiceRow + kChoiceCount - 1};
constexpr Rect kInfoArea{41, 7, 76, 22};

constexpr int kChoiceColumn = kChoicesArea.left;
// Text starts two rows below the panel's top, under its heading and rule: rows 9 to 22 for the 14
// lines.
constexpr int kInfoRow = kInfoArea.top + 2;
constexpr int kInfoColumn = kInfoArea.left + 1;
constexpr int kInfoWidth = kInfoArea.Width() - 1;
constexpr int kKeyHelpRow = 12;
constexpr int kLogoRow = 2;

// Entry 1 is on row 12 and entry 6 is on row 17.
int RowOf(int entry) {
  return kFirstChoiceRow + entry - 1;
}

// The inverse of RowOf: row 14 gives entry 3.
int EntryOn(int row) {
  return row - kFirstChoiceRow + 1;
}

// Every text is 16 characters wide, the inside of the choices box. Reprinting an entry in the
// other colour therefore fully covers the old one.
constexpr std::array<std::string_view, kChoiceCount> kChoiceTexts = {
    "1. Edit Preset  ", "2. Edit Channel ", "3. Midi Options ",
    "4. File Utils   ", "5. Configure    ", "6. Quit         ",
};

using InfoText = std::array<std::string_view, kInfoLines>;

// What the information panel says about each entry; lines are padded to the panel width.
constexpr std::array<InfoText, kChoiceCount> kHelpTexts = {{
    {"Edit Preset", "-----------", "", "This option will allow you to",
     "edit all possible options in a", "WaveBlaster preset.", "",
     "You will select a preset file to", "edit from a pop-up directory of", "files.", "",
     "When you've finished editing, you", "will be given the option to save",
     "the file under a new name."},
    {"Edit Channel", "------------", "", "Audition individual channels on", "your WaveBlaster.", "",
     "You may edit volume, panning,", "and controller options of your",
     "choosing, and send those options", "to the WaveBlaster.", "", "", "", ""},
    {"Set Midi Options", "----------------", "", "Use this option to select from a",
     "menu of WaveBlaster options,", "including volume control, velocity",
     "curve, Midi modes, voice bank", "select, sample auditioning, and", "others.", "", "",
     "(This option is also available", " throughout the Patchkeeper", " by pressing F9.)"},
    {"File Utilities", "--------------", "", "This option lets you select one",
     "of several WaveBlaster utilities,", "such as playing a MIDI file,",
     "converting a patch file created", "for the Proteus family of modules",
     "for use with the Creative Labs", "WaveBlaster, downloading a", "patch to the WaveBlaster, or",
     "receiving patches from a module", "at MIDI In.", ""},
    {"Configure", "---------", "", "This function helps you create",
     "a configuration file to customize", "your copy of Patchkeeper.", "",
     "Turn MIDI output on or off, pick", "the MIDI Out and In ports, and",
     "give (1) your mixer program, (2)", "your MIDI file player, (3) an",
     "alternate .MID file, (4) your", "other .MID files, and (5) where",
     "you want to keep your .PBK files."},
    {"Quit", "----", "", "Thank you for using Patchkeeper!", "", "", "", "", "", "", "", "", "",
     ""},
}};

// The picture in the logo box: a MIDI socket seen from the front.
constexpr std::array<std::string_view, 8> kLogo = {
    "   ▄▄▀▀█▀▀▄▄   ",  //
    " ▄▀    ▀    ▀▄ ",  //
    "█ o         o █",  //
    "█   o     o   █",  //
    " ▀▄    o    ▄▀ ",  //
    "   ▀▀▄▄▄▄▄▀▀   ",  //
    "               ",  //
    "   M  I  D  I  ",
};

// Printed at column 1 from row 12 down, right under the frame edge that DrawLogo runs to row 11,
// so the left border stays unbroken.
constexpr std::array<std::string_view, 10> kKeyHelp = {
    "╠══════════════╗", "║ Use the      ║", "║ cursor keys  ║", "║ to select    ║",
    "║ the desired  ║", "║ option.      ║", "║              ║", "║ Press ENTER  ║",
    "║ to choose.   ║", "╠══════════════╝",
};

void Print(Screen& screen, int row, int column, std::string_view text) {
  screen.MoveCursor(row, column);
  screen.PrintText(text);
}

// Box characters such as "═" take several bytes in UTF-8, so they are repeated as strings rather
// than with std::string's count-and-char constructor.
std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

class MainMenuScreen {
 public:
  explicit MainMenuScreen(Context& ctx)
      : ctx_(ctx), screen_(ctx.screen), state_(ctx.menus.mainMenu) {}

  void SetUp();
  void Draw();
  int Loop();

 private:
  int Offset() const { return screen_.colours.offset; }
  const ColourScheme& Scheme() const { return screen_.colours.scheme; }
  // Foregrounds are shifted by the screen's colour offset; backgrounds are used as the scheme
  // gives them.
  ColourPair Frame() const { return {Offset() + Scheme().frame.fg, Scheme().frame.bg}; }
  ColourPair Choices() const { return {Offset() + Scheme().choices.fg, Scheme().choices.bg}; }
  ColourPair Info() const {
    const ColourPair info = Scheme().info;
    // A scheme can pin the information foreground, which then skips the offset.
    return {Scheme().infoFgFixed ? info.fg : Offset() + info.fg, info.bg};
  }
  void Use(ColourPair colours) { screen_.TextColours(colours.fg, colours.bg); }
  void DrawBox(const Rect& inside, FrameStyle frame, ColourPair colours) {
    DrawWindow(screen_, ctx_.terminal, ctx_.clock, inside, "", {frame, WindowFlags::None, colours});
  }
  // Entries are numbered from 1. The caller chooses the colours: Choices for a plain entry, Info
  // for the highlighted one.
  void PrintChoice(int entry) {
    Print(screen_, RowOf(entry), kChoiceColumn, kChoiceTexts[static_cast<std::size_t>(entry - 1)]);
  }
  void DrawLogo();
  void PrintInfo(int entry);
  void MoveHighlight(int entry);

  Context& ctx_;
  Screen& screen_;
  MainMenuState& state_;
};

void MainMenuScreen::SetUp() {
  // A non-empty title is what tells MainMenu that the screen has already been drawn.
  state_.mainTitle = "Patchkeeper " + std::string(kVersion) + " -- Librarian and Editor";
  // This runs before any drawing, because every colour helper reads the chosen scheme.
  screen_.ChooseColourScheme(ctx_.colourChoice, ctx_.terminal.IsColourAdapter());
  ctx_.foot.Draw();
  // The highlight starts on entry 1 again, matching the PrintInfo(1) that Draw does next.
  state_.choiceRow = RowOf(1);
}

void MainMenuScreen::PrintInfo(int entry) {
  const InfoText& lines = kHelpTexts[static_cast<std::size_t>(entry - 1)];
  for (int i = 0; i < kInfoLines; ++i) {
    std::string line(lines[static_cast<std::size_t>(i)]);
    // Shorter lines are padded with blanks so that no text from the previously shown entry stays
    // behind; longer lines are cut to the width.
    line.resize(kInfoWidth, ' ');
    Print(screen_, kInfoRow + i, kInfoColumn, line);
  }
}

// The MIDI socket in its box at the top left, with the frame's left edge running down.
void MainMenuScreen::DrawLogo() {
  Use({Offset() + 7, Scheme().frame.bg});
  // The logo box's top edge is 15 rules wide, the width of each logo line, between corner pieces
  // at columns 2 and 18.
  Print(screen_, 1, 1, "╔╕" + Repeat("─", 15) + "╒");
  const int belowLogo = kLogoRow + static_cast<int>(kLogo.size());
  // The left frame edge runs from row 2 to row 11, one row past the box's bottom at row 10, where
  // the key help panel takes over.
  for (int row = kLogoRow; row <= belowLogo + 1; ++row) Print(screen_, row, 1, "║");
  for (std::size_t line = 0; line < kLogo.size(); ++line) {
    const int row = kLogoRow + static_cast<int>(line);
    Print(screen_, row, 2, "│");
    Print(screen_, row, 3, kLogo[line]);
    Print(screen_, row, 18, "│");
  }
  Print(screen_, belowLogo, 2, "╘" + Repeat("═", 15) + "╛");
}

void MainMenuScreen::Draw() {
  // The backdrop box comes first and is then shaded all over. Everything drawn after it lies on
  // top of the shading.
  DrawBox(kBackdropArea, FrameStyle::Double, Frame());
  screen_.TextColours(0, 7);
  for (int row = kBackdropArea.top; row <= kBackdropArea.bottom; ++row) {
    Print(screen_, row, kBackdropArea.left, Repeat("▒", kBackdropArea.Width()));
  }

  DrawLogo();
  Use(Frame());
  for (std::size_t i = 0; i < kKeyHelp.size(); ++i) {
    Print(screen_, kKeyHelpRow + static_cast<int>(i), 1, kKeyHelp[i]);
  }

  DrawBox(kChoicesArea, FrameStyle::Single, Choices());
  Use(Choices());
  Print(screen_, kChoicesArea.top, kChoicesArea.left - 1, "│    Choices     │");
  Print(screen_, kChoicesArea.top + 1, kChoicesArea.left - 1, "├" + Repeat("─", 16) + "┤");

  DrawBox(kInfoArea, FrameStyle::DoubleSides, Info());
  Use(Info());
  Print(screen_, kInfoArea.top, kInfoArea.left - 1, "║            Information             ║");
  Print(screen_, kInfoArea.top + 1, kInfoArea.left - 1, "╠" + Repeat("═", 36) + "╣");

  Use(Frame());
  // The title box grows with the title's length, one rule character per title byte plus one blank
  // on each side.
  const std::string run = Repeat("═", state_.mainTitle.size());
  Print(screen_, 1, 21, "╦═" + run + "═╦");
  Print(screen_, 2, 21, "║ " + state_.mainTitle + " ║");
  Print(screen_, 3, 21, "╚═" + run + "═╝");

  Use(Choices());
  for (int entry = 1; entry <= kChoiceCount; ++entry) PrintChoice(entry);
  Use(Info());
  PrintInfo(1);
  // The highlighted entry is reprinted in the information colours, as MoveHighlight does. The
  // finished screen is then kept in buffer 0.
  PrintChoice(EntryOn(state_.choiceRow));
  screen_.SaveScreen(0);
}

void MainMenuScreen::MoveHighlight(int entry) {
  Use(Choices());
  // The old entry goes back to the plain choice colours before the row changes.
  PrintChoice(EntryOn(state_.choiceRow));
  state_.choiceRow = RowOf(entry);
  Use(Info());
  PrintChoice(entry);
  PauseAfterMove(ctx_);
  // The panel is rewritten after the pause, still in the information colours set above.
  PrintInfo(entry);
}

int MainMenuScreen::Loop() {
  int result = 0;
  Key key;
  // A result of 0 means nothing has been chosen yet; every exit sets one of 1 to 6.
  while (result == 0) {
    const int entry = EntryOn(state_.choiceRow);
    switch (ReadMenuKey(ctx_, key, kChoiceCount)) {
      case MenuResult::Esc:
        // Esc means Quit: the highlight moves to entry 6, which is also returned.
        MoveHighlight(kChoiceCount);
        result = kChoiceCount;
        break;
      case MenuResult::Digit:
        // The digit's value is the entry, so '4' chooses and highlights entry 4.
        result = key.code - '0';
        MoveHighlight(result);
        break;
      case MenuResult::Enter:
        // Enter returns the highlighted entry without redrawing anything.
        result = entry;
        break;
      case MenuResult::Up:
        // Movement wraps around: Up on entry 1 goes to 6, and Down on entry 6 goes back to 1.
        MoveHighlight(entry == 1 ? kChoiceCount : entry - 1);
        break;
      case MenuResult::Down:
        MoveHighlight(entry == kChoiceCount ? 1 : entry + 1);
        break;
      default:
        break;
    }
  }
  // The buffer is saved with the final highlight, so the next call restores the menu as it was
  // left.
  screen_.SaveScreen(0);
  return result;
}

}  // namespace

int MainMenu(Context& ctx) {
  MainMenuScreen menu(ctx);
  // Drawing happens only on the first call; every call then restores buffer 0 before reading keys.
  if (ctx.menus.mainMenu.mainTitle.empty()) {
    menu.SetUp();
    menu.Draw();
  }
  ctx.screen.RestoreScreen(0);
  return menu.Loop();
}

}  // namespace pk
