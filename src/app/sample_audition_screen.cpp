#include "app/sample_audition_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "app/context.h"
#include "app/prompt_field.h"
#include "midi/midi_status.h"
#include "preset/sample_names.h"
#include "sound/audition.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr int kFirstSample = 1;
constexpr int kLastSample = 255;
constexpr int kMidwaySample = 128;
constexpr int kJump = 10;
constexpr int kNameWidth = 25;
constexpr int kPromptFieldColour = 15;

struct HelpLine {
  int row;
  int column;
  std::string_view text;
};

constexpr std::array<HelpLine, 7> kHelpLines = {{
    {4, 12, "-Press F1 or F2 to audition"},
    {5, 12, "-Press Up/Down to scroll"},
    {6, 12, "-Press Page Up/Down for First/Last"},
    {7, 12, "-Press Tab to jump midway"},
    {8, 13, "(i.e., to Sample #128)"},
    {9, 12, "-Press Shift-Tab to jump"},
    {10, 13, "forward by 10 patch numbers"},
}};

struct InfoWindow {
  Rect inside;
  std::string_view title;
};

constexpr std::array<InfoWindow, 3> kInfoWindows = {{
    {{8, 15, 44, 15}, ""},             // the name
    {{55, 10, 59, 10}, "#"},           // the number
    {{8, 20, 60, 20}, "Description"},  // the description
}};

constexpr Point kNamePrompt{15, 9};
constexpr Point kNumber{10, 55};
constexpr int kNumberWidth = 4;
constexpr Point kDescription{20, 9};
constexpr int kDescriptionWidth = 52;

void DrawScreen(Context& ctx) {
  Screen& screen = ctx.screen;
  int fg = screen.colours.offset + 7;
  int bg = 4;
  screen.SetColours(fg, bg);
  DrawWindow(screen, ctx.terminal, ctx.clock, {10, 3, 46, 11}, "Sample Audition",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::None, {fg, bg}});
  for (const auto& line : kHelpLines) {
    screen.MoveCursor(line.row, line.column);
    screen.PrintText(line.text);
  }
  fg = screen.colours.offset + 7;
  bg = 0;
  screen.SetColours(fg, bg);
  for (const auto& window : kInfoWindows) {
    DrawWindow(screen, ctx.terminal, ctx.clock, window.inside, window.title,
               {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, {fg, bg}});
  }
}

// Blanks width columns at the point, then prints the code page 437 text there.
void PrintCleared(Screen& screen, Point at, int width, std::string_view cp437) {
  screen.MoveCursor(at.row, at.column);
  screen.PrintRaw(std::string(static_cast<std::size_t>(width), ' '));
  screen.MoveCursor(at.row, at.column);
  screen.PrintRaw(cp437);
}

void AuditionSample(Context& ctx, int sample, std::string_view alternateText, bool playNotes) {
  Audition(ctx, InstrumentWordHex(sample), kNoteOnChannel1, "", alternateText, playNotes);
}

}  // namespace

void SampleAuditionScreen(Context& ctx) {
  DrawScreen(ctx);
  int sample = kFirstSample;
  for (;;) {
    std::string name;
    std::string description;
    SampleName(sample, name, description);
    PrintCleared(ctx.screen, kNumber, kNumberWidth, " " + std::to_string(sample));
    PrintCleared(ctx.screen, kDescription, kDescriptionWidth, description);
    // What is typed over the name is thrown away: the next pass shows it again.
    name.resize(kNameWidth, ' ');
    const FieldExitKey exit =
        PromptField(ctx, "Sample:", kNamePrompt.row, kNamePrompt.column, "01234", name,
                    kPromptFieldColour, FunctionExitKey(FieldExitKey::F1, 2));
    switch (exit) {
      case FieldExitKey::Up:
        sample = std::max(sample - 1, kFirstSample);
        break;
      case FieldExitKey::Down:
        sample = std::min(sample + 1, kLastSample);
        break;
      case FieldExitKey::Tab:
        sample = kMidwaySample;
        break;
      case FieldExitKey::PgUp:
        sample = kFirstSample;
        break;
      case FieldExitKey::PgDn:
        sample = kLastSample;
        break;
      case FieldExitKey::ShiftTab:
        sample = std::min(sample + kJump, kLastSample);
        AuditionSample(ctx, sample, "", false);
        break;
      case FieldExitKey::Enter:
        AuditionSample(ctx, sample, "", false);
        return;
      case FieldExitKey::F1:
        AuditionSample(ctx, sample, "", true);
        break;
      case FieldExitKey::Esc:
        return;
      default:
        // F2: the alternate MIDI file, or the test notes when there is none.
        if (exit == FunctionExitKey(FieldExitKey::F1, 2)) {
          const std::string& alternate = ctx.settings.altMidArgument;
          AuditionSample(ctx, sample, alternate, alternate.empty());
        }
        break;
    }
  }
}

}  // namespace pk
