#pragma once

namespace pk {

struct Context;

// The channel editor's help window over the current screen, until a key is pressed; the
// screen comes back afterwards.
void ChannelHelp(Context& ctx);

}  // namespace pk
