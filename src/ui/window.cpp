/*
 * Draws framed windows straight into screen cells, optionally with a shadow and a growing
 * animation. DrawWindow resolves the frame characters, title and colours into a Painting once. It
 * then calls DrawAtSize either once at full size or repeatedly on rectangles that GrowthStep
 * widens toward the target. The frame and shadow are placed relative to the inside rectangle: the
 * frame one cell outside it, the shadow further left and below.
 */
#include "ui/window.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/cp437.h"

namespace pk {
namespace {

// Code page 437 codes of one frame style.
struct FrameChars {
  // Corners and lines of the top and bottom rows, plus the single character used for both sides.
  std::uint8_t topLeft, topLine, topRight, side, bottomLeft, bottomLine, bottomRight;
};

// By FrameStyle.
constexpr std::array<FrameChars, 5> kFrames{{
    {' ', ' ', ' ', ' ', ' ', ' ', ' '},
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xC4, 0xD9},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xCD, 0xBC},
    {0xD6, 0xC4, 0xB7, 0xBA, 0xD3, 0xC4, 0xBD},
    {0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xCD, 0xBE},
}};

// A growing window is shown frame by frame; the whole growth stays well under 0.1 s.
constexpr auto kGrowthStep = std::chrono::milliseconds(4);

// A style number from outside the enumeration gets the last frame, not a read past the table.
const FrameChars& Frame(FrameStyle style) {
  // Frame styles are indexes into kFrames, so the enum values must match the table order.
  const auto index = static_cast<std::size_t>(style);
  return index < kFrames.size() ? kFrames[index] : kFrames.back();
}

// Everything DrawAtSize needs, worked out once so each growth step reuses it.
struct Painting {
  std::string title;  // code page 437
  const FrameChars& frame;
  bool shadow;
  std::uint8_t attribute;
  std::uint8_t shadowAttribute;
};

// The rows are built as strings and then written one by one. Each middle row is blank between its
// sides, so a larger frame covers any smaller one drawn before it.
void DrawAtSize(Screen& screen, const Rect& box, const Painting& p) {
  const FrameChars& f = p.frame;
  const int inner = box.Width();
  const int width = inner + 2;
  std::string topRow(static_cast<std::size_t>(std::max(width, 2)), static_cast<char>(f.topLine));
  topRow.front() = static_cast<char>(f.topLeft);
  topRow.back() = static_cast<char>(f.topRight);
  // The title needs two bracket columns and must leave room for the corners. With an inner width
  // of 10, "ab" fits because 2 + 2 < 10, and fills columns 1 to 4 of the top row.
  if (!p.title.empty() && static_cast<int>(p.title.size()) + 2 < inner) {
    topRow.replace(1, p.title.size() + 2, "[" + p.title + "]");
  }
  std::string middleRow(topRow.size(), ' ');
  middleRow.front() = middleRow.back() = static_cast<char>(f.side);
  std::string bottomRow(topRow.size(), static_cast<char>(f.bottomLine));
  bottomRow.front() = static_cast<char>(f.bottomLeft);
  bottomRow.back() = static_cast<char>(f.bottomRight);

  // A box whose bottom lies above its top still gets one middle row.
  const int lastMiddle = std::max(box.bottom, box.top);
  // The shadow is drawn first, so the frame covers any cells where the two overlap. It is two
  // columns at box.left - 3 beside the rows, then a full-width row below the bottom line.
  if (p.shadow) {
    const std::string pair(2, ' ');
    for (int row = box.top; row <= lastMiddle + 1; ++row) {
      screen.PutText(row, box.left - 3, pair, p.shadowAttribute);
    }
    screen.PutText(lastMiddle + 2, box.left - 3, std::string(topRow.size(), ' '),
                   p.shadowAttribute);
  }
  // The frame lies one cell outside `inside`: the top row is at box.top - 1 and the left side at
  // box.left - 1.
  screen.PutText(box.top - 1, box.left - 1, topRow, p.attribute);
  for (int row = box.top; row <= lastMiddle; ++row) {
    screen.PutText(row, box.left - 1, middleRow, p.attribute);
  }
  screen.PutText(lastMiddle + 1, box.left - 1, bottomRow, p.attribute);
}

// One step of the growth: three columns and one row nearer the full size on every side.
Rect GrowthStep(Rect now, const Rect& full) {
  // Columns grow by three and rows by one, clamped at the target. For a half-width of 10 and a
  // half-height of 5, the columns finish after 4 steps and the rows after 5.
  if (now.left != full.left) now.left = std::max(now.left - 3, full.left);
  if (now.right != full.right) now.right = std::min(now.right + 3, full.right);
  if (now.top != full.top) now.top += now.top > full.top ? -1 : 1;
  if (now.bottom != full.bottom) now.bottom += now.bottom < full.bottom ? 1 : -1;
  return now;
}

}  // namespace

void DrawWindow(Screen& screen, Terminal& terminal, Clock& clock, const Rect& inside,
                std::string_view title, const WindowLook& look) {
  // The shadow takes the window's foreground (low four bits) on background 0.
  const Painting painting{Utf8ToCp437(title), Frame(look.frame),
                          HasFlag(look.flags, WindowFlags::Shadow),
                          Screen::Attribute(look.colours.fg, look.colours.bg),
                          Screen::Attribute(look.colours.fg & 15, 0)};
  // Without Grow, one full-size draw and no call to the terminal or the clock.
  if (!HasFlag(look.flags, WindowFlags::Grow)) {
    DrawAtSize(screen, inside, painting);
    return;
  }
  // Growth starts from the centre. With an odd span, the start is one column wide rather than a
  // point.
  const int halfWidth = (inside.right - inside.left) / 2;
  const int halfHeight = (inside.bottom - inside.top) / 2;
  Rect now{inside.left + halfWidth, inside.top + halfHeight, inside.right - halfWidth,
           inside.bottom - halfHeight};
  // The first step is applied before the first draw. The last, full-size frame is drawn without a
  // Present or a pause here.
  while (true) {
    now = GrowthStep(now, inside);
    DrawAtSize(screen, now, painting);
    if (now == inside) break;
    terminal.Present();
    clock.Sleep(kGrowthStep);
  }
}

}  // namespace pk
