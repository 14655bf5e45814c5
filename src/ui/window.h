#pragma once

#include <string_view>

#include "base/clock.h"
#include "platform/terminal.h"
#include "ui/colours.h"
#include "ui/rect.h"
#include "ui/screen.h"

namespace pk {

// The frame drawn around a window; the numbers are the styles' long-known codes.
enum class FrameStyle {
  Blank = 0,
  Single = 1,              // ┌─┐│└─┘
  Double = 2,              // ╔═╗║╚═╝
  DoubleSides = 3,         // ╓─╖║╙─╜
  DoubleTopAndBottom = 4,  // ╒═╕│╘═╛
};

// Bits: Grow shows the window growing from its centre; Shadow casts one down and left.
enum class WindowFlags { None = 0, Grow = 1, Shadow = 2 };

constexpr WindowFlags operator|(WindowFlags a, WindowFlags b) {
  return static_cast<WindowFlags>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(WindowFlags flags, WindowFlags flag) {
  return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

struct WindowLook {
  FrameStyle frame = FrameStyle::Single;
  WindowFlags flags = WindowFlags::None;
  ColourPair colours;
};

// Draws a framed window around `inside` straight into the screen cells; the frame lies
// one cell outside that area. The title (UTF-8) is shown as "[title]" when it fits the
// top line, else left out. The cursor and the current colours are left alone. A growing
// window shows each step on the terminal, paced by the clock.
void DrawWindow(Screen& screen, Terminal& terminal, Clock& clock, const Rect& inside,
                std::string_view title, const WindowLook& look);

}  // namespace pk
