/*
 * Draws the main menu once and reuses it. The first call sets the title and colour scheme, draws
 * the logo box, key help, choice box and information panel, and saves the result in screen slot 0;
 * every call then restores slot 0 and reads keys. The highlighted row lives in the shared
 * MainMenuState, so a later call opens on the entry last highlighted. Esc, a digit or Enter ends
 * the loop with an entry from 1 to 6.
 */
#include "ui/main_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "app/context.h"
#include "ui/menu_keys.h"
#include "ui/window.h"
#include "version.h"

namespace pk {
namespace {

constexpr int kChoiceCount = 6;
// The panel's 14 lines fill rows 9 to 22, below its heading on rows 7 and 8.
constexpr int kInfoLines = 14;
constexpr int kChoiceColumn = 21;
constexpr int kInfoRow = 9;
constexpr int kInfoColumn = 42;
constexpr int kInfoWidth = 35;

// Each text is padded to 16, the width of the choice box between its ├ and ┤ at columns 20 and 37,
// so the highlight fills the row.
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
     "for use with the Creative Labs", "WaveBlaster, or downloading a", "patch to the WaveBlaster.",
     "", "", ""},
    {"Configure", "---------", "", "This function helps you create",
     "a configuration file to customize", "your copy of Patchkeeper.", "",
     "You must know your WaveBlaster", "address (either 300 or 330), and",
     "you should know the locations of", "(1) SB16SET, (2) PLAYMIDI, (3) an",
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

// Printed at column 1 from row 12, continuing the ║ run that ends at row 11.
constexpr std::array<std::string_view, 10> kKeyHelp = {
    "╠══════════════╗", "║ Use the      ║", "║ cursor keys  ║", "║ to select    ║",
    "║ the desired  ║", "║ option.      ║", "║              ║", "║ Press ENTER  ║",
    "║ to choose.   ║", "╠══════════════╝",
};

void Print(Screen& screen, int row, int column, std::string_view text) {
  screen.MoveCursor(row, column);
  screen.PrintText(text);
}

// Repeats a string rather than a char because the box-drawing pieces are string literals.
std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// state_ refers into the context, so the title and the highlighted row outlive this object, which
// MainMenu makes anew on every call.
class MainMenuScreen {
 public:
  explicit MainMenuScreen(Context& ctx)
      : ctx_(ctx), screen_(ctx.screen), state_(ctx.menus.mainMenu) {}

  void SetUp();
  void Draw();
  int Loop();

 private:
  int Offset() const { return screen_.colours.offset; }
  void FrameColours() {
    screen_.TextColours(Offset() + screen_.colours.frameFg, screen_.colours.frameBg);
  }
  void ChoiceColours() {
    screen_.TextColours(Offset() + screen_.colours.choicesFg, screen_.colours.choicesBg);
  }
  void InfoColours() {
    screen_.TextColours(Offset() + screen_.colours.infoFg, screen_.colours.infoBg);
  }
  // Entries 1 to 6 go on rows 12 to 17, so choiceRow - 11 is the entry number.
  void PrintChoice(int entry) {
    Print(screen_, 11 + entry, kChoiceColumn, kChoiceTexts[static_cast<std::size_t>(entry - 1)]);
  }
  void PrintInfo(int entry);
  void MoveHighlight(int entry);

  Context& ctx_;
  Screen& screen_;
  MainMenuState& state_;
};

// Chooses the scheme before Draw reads it and redraws the foot line in it; choiceRow 12 starts the
// highlight on entry 1.
void MainMenuScreen::SetUp() {
  state_.mainTitle = "Patchkeeper " + std::string(kVersion) + " -- Librarian and Editor";
  screen_.ChooseColourScheme(ctx_.commandLine, ctx_.terminal.IsColourAdapter());
  ctx_.foot.Draw();
  state_.choiceRow = 12;
}

// All 14 lines are printed, each padded to 35, so shorter or blank lines wipe out the previous
// entry's text.
void MainMenuScreen::PrintInfo(int entry) {
  const InfoText& lines = kHelpTexts[static_cast<std::size_t>(entry - 1)];
  for (int i = 0; i < kInfoLines; ++i) {
    std::string line(lines[static_cast<std::size_t>(i)]);
    line.resize(kInfoWidth, ' ');
    Print(screen_, kInfoRow + i, kInfoColumn, line);
  }
}

void MainMenuScreen::Draw() {
  const ColourState& c = screen_.colours;
  DrawWindow(ctx_, 2, 2, 79, 23, "", 2, 0, Offset() + c.frameFg, c.frameBg);

  // The shade over the whole inside is fixed black on light grey without the offset; the boxes
  // drawn after it cover it.
  screen_.TextColours(0, 7);
  for (int row = 2; row <= 23; ++row) Print(screen_, row, 2, Repeat("▒", 78));

  screen_.TextColours(Offset() + 7, c.frameBg);
  Print(screen_, 1, 1, "╔╕" + Repeat("─", 15) + "╒");
  for (int row = 2; row <= 11; ++row) Print(screen_, row, 1, "║");
  for (int row = 2; row <= 9; ++row) {
    Print(screen_, row, 2, "│");
    Print(screen_, row, 3, kLogo[static_cast<std::size_t>(row - 2)]);
    Print(screen_, row, 18, "│");
  }
  Print(screen_, 10, 2, "╘" + Repeat("═", 15) + "╛");

  FrameColours();
  for (int i = 0; i < 10; ++i) Print(screen_, 12 + i, 1, kKeyHelp[static_cast<std::size_t>(i)]);

  DrawWindow(ctx_, 21, 10, 36, 11 + kChoiceCount, "", 1, 0, Offset() + c.choicesFg, c.choicesBg);
  ChoiceColours();
  Print(screen_, 10, 20, "│    Choices     │");
  Print(screen_, 11, 20, "├" + Repeat("─", 16) + "┤");

  DrawWindow(ctx_, 41, 7, 76, 22, "", 3, 0, Offset() + c.infoFg, c.infoBg);
  InfoColours();
  Print(screen_, 7, 40, "║            Information             ║");
  Print(screen_, 8, 40, "╠" + Repeat("═", 36) + "╣");

  FrameColours();
  const std::string run = Repeat("═", state_.mainTitle.size());
  Print(screen_, 1, 21, "╦═" + run + "═╦");
  Print(screen_, 2, 21, "║ " + state_.mainTitle + " ║");
  Print(screen_, 3, 21, "╚═" + run + "═╝");

  ChoiceColours();
  for (int entry = 1; entry <= kChoiceCount; ++entry) PrintChoice(entry);
  InfoColours();
  // The panel opens on entry 1's text; after SetUp the highlight is on entry 1 too.
  PrintInfo(1);
  // The highlight is the entry printed again in the panel's colours.
  PrintChoice(state_.choiceRow - 11);
  // Slot 0 is what MainMenu restores on every call.
  screen_.SaveScreen(0);
}

// The old entry goes back to the choice colours before choiceRow changes; the panel text changes
// only after the pause.
void MainMenuScreen::MoveHighlight(int entry) {
  ChoiceColours();
  PrintChoice(state_.choiceRow - 11);
  state_.choiceRow = 11 + entry;
  InfoColours();
  PrintChoice(entry);
  PauseAfterMove(ctx_);
  PrintInfo(entry);
}

int MainMenuScreen::Loop() {
  int result = 0;
  Key key;
  while (result == 0) {
    const int entry = state_.choiceRow - 11;
    switch (ReadMenuKey(ctx_, key, kChoiceCount)) {
      case MenuResult::Esc:
        MoveHighlight(kChoiceCount);
        result = kChoiceCount;
        break;
      case MenuResult::Digit:
        // ReadMenuKey gives Digit here only for a typed 1 to 6, so this is the entry.
        result = key.code - '0';
        MoveHighlight(result);
        break;
      case MenuResult::Enter:
        result = entry;
        break;
      case MenuResult::Up:
        // Up from entry 1 wraps to 6 and Down from 6 to 1; the other results are ignored.
        MoveHighlight(entry == 1 ? kChoiceCount : entry - 1);
        break;
      case MenuResult::Down:
        MoveHighlight(entry == kChoiceCount ? 1 : entry + 1);
        break;
      default:
        break;
    }
  }
  // Saved again so that the next call restores the screen with this highlight.
  screen_.SaveScreen(0);
  return result;
}

}  // namespace

int MainMenu(Context& ctx) {
  MainMenuScreen menu(ctx);
  // An empty title marks the first call; SetUp fills it, so later calls only restore slot 0.
  if (ctx.menus.mainMenu.mainTitle.empty()) {
    menu.SetUp();
    menu.Draw();
  }
  ctx.screen.RestoreScreen(0);
  return menu.Loop();
}

}  // namespace pk
