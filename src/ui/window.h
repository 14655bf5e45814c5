#pragma once

#include <string_view>

namespace pk {

struct Context;

// Window flags: bit 0 grows the window from its centre; a value above 1 adds a shadow.
inline constexpr int kWindowGrow = 1;
inline constexpr int kWindowShadow = 2;

// Draws a framed window around the inside area left..right, top..bottom (1-based,
// inclusive) straight into the screen cells; the frame lies one cell outside that area.
// frameStyle: 0 blank, 1 single, 2 double, 3 double sides with single lines, anything
// else single sides with double lines. The title (UTF-8) is shown as "[title]" when it
// fits the top line, else left out. The cursor and the current colours are left alone.
void DrawWindow(Context& ctx, int left, int top, int right, int bottom, std::string_view title,
                int frameStyle, int flags, int fg, int bg);

}  // namespace pk
