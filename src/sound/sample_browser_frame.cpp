/*
 * Draws the frame that the sample browsers share and refreshes the number and description of the
 * current sample. DrawSampleBrowser draws the help window and its lines, then each box in
 * kInfoWindows, each part in the colours set just before it. ShowSampleNumberAndDescription looks
 * the sample up through SampleName and overwrites the number and description boxes, so it belongs
 * after the frame has been drawn.
 */
#include "sound/sample_browser_frame.h"

#include <array>
#include <string>

#include "preset/sample_names.h"
#include "sound/sound_context.h"
#include "ui/help_window.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr Rect kHelpWindow{10, 3, 46, 11};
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

// Row 10, column 55 is the first inside column of the "#" box; four columns hold a blank and three
// digits, as " 255".
constexpr Point kNumber{10, 55};
constexpr int kNumberWidth = 4;
// Row 20 from column 9 reaches column 60, the description box's last inside column.
constexpr Point kDescription{20, 9};
constexpr int kDescriptionWidth = 52;

// Blanks width columns at the point, then prints the code page 437 text there.
void PrintCleared(Screen& screen, Point at, int width, std::string_view cp437) {
  screen.MoveCursor(at.row, at.column);
  // Blanking first keeps the tail of longer old text from showing: " 5" printed over " 128"
  // without it would read " 528".
  screen.PrintRaw(std::string(static_cast<std::size_t>(width), ' '));
  screen.MoveCursor(at.row, at.column);
  screen.PrintRaw(cp437);
}

}  // namespace

void DrawSampleBrowser(SoundContext& ctx, std::string_view title) {
  Screen& screen = ctx.screen;
  const ColourPair help = screen.SetColours({screen.colours.offset + 7, 4});
  DrawWindow(screen, ctx.terminal, ctx.clock, kHelpWindow, title,
             {FrameStyle::DoubleTopAndBottom, WindowFlags::None, help});
  PrintHelpLines(screen, kHelpLines);
  const ColourPair info = screen.SetColours({screen.colours.offset + 7, 0});
  for (const auto& window : kInfoWindows) {
    DrawWindow(screen, ctx.terminal, ctx.clock, window.inside, window.title,
               {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, info});
  }
}

void ShowSampleNumberAndDescription(Screen& screen, int sample) {
  std::string name, description;
  // The name is not shown here. For a number outside 0-255 both strings stay empty, so the
  // description box is just cleared.
  SampleName(sample, name, description);
  PrintCleared(screen, kNumber, kNumberWidth, " " + std::to_string(sample));
  PrintCleared(screen, kDescription, kDescriptionWidth, description);
}

}  // namespace pk
