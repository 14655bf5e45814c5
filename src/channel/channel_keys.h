#pragma once

#include "platform/keys.h"

namespace pk {

struct SoundContext;

// The keys that work alike in the grid and in a channel's fields: F1 and F2 audition on
// the channel (F2 through the player when one is set), F10 shows the help, Shift-F2, F8
// and F9 open what they open everywhere. True when the key was one of them.
bool ServeChannelWideKey(SoundContext& ctx, Key pressed, int channel);

// The note-on status byte of channel n (1 to 16).
int ChannelNoteOnStatus(int channel);

}  // namespace pk
