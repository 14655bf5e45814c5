#pragma once

#include "channel/channel_settings.h"
#include "ui/colours.h"

namespace pk {

class Screen;

// Every box is this wide, whatever the channel number.
inline constexpr int kChannelBoxWidth = 19;

// The top row and left column of channel n's box in the 4 x 4 grid.
struct BoxOrigin {
  int top;
  int left;
};
BoxOrigin ChannelBoxOrigin(int channel);

// Box colours: not selected, selected, being edited.
inline constexpr ColourPair kBoxNormal = {0, 3};
ColourPair BoxSelectedColours(const Screen& screen);
ColourPair BoxEditingColours(const Screen& screen);

// Draws channel n's box with its top left corner at (top, left).
void DrawChannelBox(Screen& screen, const ChannelRecord& record, int channel, BoxOrigin origin,
                    ColourPair colours);
// The box at channel n's place in the grid; nothing for n outside 1-16.
void ShowChannelBox(Screen& screen, const ChannelSettings& settings, int channel,
                    ColourPair colours);

}  // namespace pk
