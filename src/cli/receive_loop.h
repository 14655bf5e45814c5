#pragma once

#include <functional>

#include "base/clock.h"
#include "midi/midi_input.h"

namespace pk {

class MidiOut;
class ReceiveSession;

inline constexpr Clock::Duration kDefaultRequestTimeout = std::chrono::milliseconds(500);

// How the loops below sleep on the input between two calls of their KeepReceiving. Bytes
// end a wait at once, whatever the step.
struct InputWait {
  // The longest single wait (kWaitWithoutEnd: none), for a caller that must look at
  // something the wait cannot watch.
  Clock::Duration step = kWaitWithoutEnd;
  // Readable when the caller has something to look at (an ending signal); -1: none.
  int wakeFd = -1;
};

// Called after each wait on the input: the caller reads keys, shows progress, and says
// whether to go on (false ends the receive: Esc, Ctrl-C).
using KeepReceiving = std::function<bool()>;

// Feeds what arrives into the session until keepGoing says stop.
void ListenForDumps(ReceiveSession& session, MidiInput& input, InputWait wait,
                    const KeepReceiving& keepGoing);

struct PresetRange {
  int first = 0;
  int last = 0;
};

// Preset numbers travel in two 7-bit bytes.
inline constexpr int kHighestPreset = 16383;
// The user presets, which real banks of the dialect hold.
inline constexpr PresetRange kUserPresets{64, 127};

constexpr bool IsPresetRange(PresetRange range) {
  return range.first >= 0 && range.first <= range.last && range.last <= kHighestPreset;
}

struct PresetRequests {
  PresetRange range;
  Clock::Duration timeout = kDefaultRequestTimeout;
};

// Asks for the presets of the range one at a time, each up to `timeout` for its dump,
// and notes in the session the ones that never answered. False when keepGoing stopped it.
bool RequestPresets(ReceiveSession& session, MidiOut& midi, MidiInput& input, Clock& clock,
                    PresetRequests requests, InputWait wait, const KeepReceiving& keepGoing);

}  // namespace pk
