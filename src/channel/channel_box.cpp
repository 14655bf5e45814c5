/*
 * Draws one channel's settings as a five-line framed box, laid out on a 4 x 4 grid by channel
 * number. ChannelBoxOrigin turns a channel into the box's top left corner, and DrawChannelBox
 * builds all five lines before printing them in one colour pair. ShowChannelBox checks the channel
 * number, looks up its record and draws it at its grid place. The colour helpers give the pairs
 * that the editor uses for the normal, selected and editing looks.
 */
#include "channel/channel_box.h"

#include <string>

#include "base/hex.h"
#include "ui/number_field.h"
#include "ui/screen.h"

namespace pk {
namespace {

constexpr int kBoxHeight = 5;
constexpr int kGridColumns = 4;

// A text longer than the width is left as it is, not cut; for example, 5 at width 4 gives "   5".
std::string RightAligned(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

// A value shown in a box: the record's last two hex digits.
int ShownValue(const std::string& hex) {
  // For volume "0764" this reads the digits "64"; a controller word such as "7F" is read whole.
  return HexDigitsOrZero(std::string_view(hex).substr(hex.size() - 2));
}

}  // namespace

// For channel 6: (6 - 1) / 4 = 1 gives top 2 + 5 = 7, and (6 - 1) % 4 = 1 gives left 2 + 19 = 21.
BoxOrigin ChannelBoxOrigin(int channel) {
  return {2 + kBoxHeight * ((channel - 1) / kGridColumns),
          2 + kChannelBoxWidth * ((channel - 1) % kGridColumns)};
}

ColourPair BoxSelectedColours(const Screen& screen) {
  return {screen.colours.offset + 7, 0};
}

ColourPair BoxEditingColours(const Screen& screen) {
  return {screen.colours.offset + 7, 1};
}

void DrawChannelBox(Screen& screen, const ChannelRecord& record, int channel, BoxOrigin origin,
                    ColourPair colours) {
  const std::string lines[kBoxHeight] = {
      "╒[ Channel " + std::to_string(channel) + ":" + SwitchOrNumberText(record.enable, -1) +
          (channel < 10 ? " ]╕" : "]╕"),
      "│Vol:" + RightAligned(ShownValue(record.volume), 4) +
          " Pan:" + RightAligned(ShownValue(record.pan), 3) + " │",
      "│Ctr#:" + RightAligned(ShownValue(record.controller1), 3) +
          " Amt:" + RightAligned(ShownValue(record.amount1), 3) + " │",
      "│Ctr#:" + RightAligned(ShownValue(record.controller2), 3) +
          " Amt:" + RightAligned(ShownValue(record.amount2), 3) + " │",
      "╘═════════════════╛",
  };
  // The colours are set once, so all five lines share them.
  screen.SetColours(colours);
  for (int line = 0; line < kBoxHeight; ++line) {
    screen.MoveCursor(origin.top + line, origin.left);
    screen.PrintText(lines[line]);
  }
}

void ShowChannelBox(Screen& screen, const ChannelSettings& settings, int channel,
                    ColourPair colours) {
  // ChannelOf would accept 0, the defaults record, so this check also keeps the defaults from ever
  // being drawn as a channel.
  if (channel < 1 || channel > kChannelCount) return;
  DrawChannelBox(screen, ChannelOf(settings, channel), channel, ChannelBoxOrigin(channel), colours);
}

}  // namespace pk
