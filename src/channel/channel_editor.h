#pragma once

#include "channel/channel_settings.h"

namespace pk {

struct SoundContext;

// "Set Channel Parameters": the 16 channels as a 4 x 4 grid of boxes, opened with the
// settings kept from the last visit, until Esc. Changes are kept in the program
// directory.
void ChannelEditor(SoundContext& ctx);

// Sends every channel's settings to the board, channel 1 first, the foot line counting
// the channels. With output off the foot line says so and nothing is sent.
void SendAllChannels(SoundContext& ctx, const ChannelSettings& settings);

}  // namespace pk
