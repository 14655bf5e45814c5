#pragma once

#include <span>
#include <string_view>

#include "ui/colours.h"

namespace pk {

struct UiContext;
class Screen;

// A line of a help window, at a place of the screen.
struct HelpLine {
  int row;
  int column;
  std::string_view text;
};

// Prints the lines in the screen's current colours.
void PrintHelpLines(Screen& screen, std::span<const HelpLine> lines);

// The editors' help: a shadowed window over rows 4-21 in the colours given, with the
// fixed lines and those made at run time, until a key is pressed; the screen under it
// comes back.
void ShowHelpWindow(UiContext& ctx, ColourPair colours, std::span<const HelpLine> lines,
                    std::span<const HelpLine> madeLines = {});

}  // namespace pk
