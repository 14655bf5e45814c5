#pragma once

namespace pk {

struct SoundContext;

// The channel editor's help window over the current screen, until a key is pressed; the
// screen comes back afterwards.
void ChannelHelp(SoundContext& ctx);

}  // namespace pk
