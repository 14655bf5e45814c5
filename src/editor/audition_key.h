#pragma once

#include "platform/keys.h"

namespace pk {

struct EditContext;

// F1 or F2: sends the edit copy as preset 0 and plays the test phrase (F1, which first
// selects preset 0 on channel 1) or the alternate MIDI file (F2); with output off the foot
// line says so and nothing is sent.
// The record keeps its own preset number. key becomes no key.
void AuditionKey(EditContext& ctx, Key& key);

}  // namespace pk
