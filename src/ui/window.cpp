#include "ui/window.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "app/context.h"
#include "platform/cp437.h"

namespace pk {
namespace {

// Code page 437 codes of one frame style.
struct FrameChars {
  std::uint8_t topLeft, topLine, topRight, side, bottomLeft, bottomLine, bottomRight;
};

constexpr FrameChars kFrames[] = {
    {' ', ' ', ' ', ' ', ' ', ' ', ' '},         // 0: blank
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xC4, 0xD9},  // 1: ┌─┐│└─┘
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xCD, 0xBC},  // 2: ╔═╗║╚═╝
    {0xD6, 0xC4, 0xB7, 0xBA, 0xD3, 0xC4, 0xBD},  // 3: ╓─╖║╙─╜
    {0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xCD, 0xBE},  // 4 and any other: ╒═╕│╘═╛
};

// A growing window is shown frame by frame; the whole growth stays well under 0.1 s.
constexpr auto kGrowthStep = std::chrono::milliseconds(4);

const FrameChars& Frame(int style) {
  return style >= 0 && style <= 3 ? kFrames[style] : kFrames[4];
}

struct Box {
  int left, top, right, bottom;
};

void DrawAtSize(Screen& screen, const Box& box, const std::string& title, const FrameChars& f,
                bool shadow, std::uint8_t attribute, std::uint8_t shadowAttribute) {
  const int inner = box.right - box.left + 1;
  const int width = inner + 2;
  std::string topRow(static_cast<std::size_t>(std::max(width, 2)), static_cast<char>(f.topLine));
  topRow.front() = static_cast<char>(f.topLeft);
  topRow.back() = static_cast<char>(f.topRight);
  if (!title.empty() && static_cast<int>(title.size()) + 2 < inner) {
    topRow.replace(1, title.size() + 2, "[" + title + "]");
  }
  std::string middleRow(topRow.size(), ' ');
  middleRow.front() = middleRow.back() = static_cast<char>(f.side);
  std::string bottomRow(topRow.size(), static_cast<char>(f.bottomLine));
  bottomRow.front() = static_cast<char>(f.bottomLeft);
  bottomRow.back() = static_cast<char>(f.bottomRight);

  const int lastMiddle = std::max(box.bottom, box.top);
  if (shadow) {
    const std::string pair(2, ' ');
    for (int row = box.top; row <= lastMiddle + 1; ++row) {
      screen.PutText(row, box.left - 3, pair, shadowAttribute);
    }
    screen.PutText(lastMiddle + 2, box.left - 3, std::string(topRow.size(), ' '), shadowAttribute);
  }
  screen.PutText(box.top - 1, box.left - 1, topRow, attribute);
  for (int row = box.top; row <= lastMiddle; ++row) {
    screen.PutText(row, box.left - 1, middleRow, attribute);
  }
  screen.PutText(lastMiddle + 1, box.left - 1, bottomRow, attribute);
}

}  // namespace

void DrawWindow(Context& ctx, int left, int top, int right, int bottom, std::string_view title,
                int frameStyle, int flags, int fg, int bg) {
  const std::uint8_t attribute = Screen::Attribute(fg, bg);
  const std::uint8_t shadowAttribute = Screen::Attribute(fg & 15, 0);
  const std::string titleCodes = Utf8ToCp437(title);
  const FrameChars& frame = Frame(frameStyle);
  const bool shadow = flags > 1;
  const Box full{left, top, right, bottom};

  if ((flags & kWindowGrow) == 0) {
    DrawAtSize(ctx.screen, full, titleCodes, frame, shadow, attribute, shadowAttribute);
    return;
  }
  Box now{left + (right - left) / 2, top + (bottom - top) / 2, right - (right - left) / 2,
          bottom - (bottom - top) / 2};
  while (true) {
    if (now.left != left) now.left = std::max(now.left - 3, left);
    if (now.right != right) now.right = std::min(now.right + 3, right);
    if (now.top != top) now.top += now.top > top ? -1 : 1;
    if (now.bottom != bottom) now.bottom += now.bottom < bottom ? 1 : -1;
    DrawAtSize(ctx.screen, now, titleCodes, frame, shadow, attribute, shadowAttribute);
    if (now.left == left && now.top == top && now.right == right && now.bottom == bottom) break;
    ctx.terminal.Present();
    ctx.clock.Sleep(kGrowthStep);
  }
}

}  // namespace pk
