#pragma once

#include <functional>

#include "base/clock.h"

namespace pk {

class MidiInput;
class MidiOut;
class ReceiveSession;

// Between two looks at the input; short beside the 85 ms a dump takes on the cable.
inline constexpr Clock::Duration kReceivePollStep = std::chrono::milliseconds(2);
inline constexpr Clock::Duration kDefaultRequestTimeout = std::chrono::milliseconds(500);

// Called between two looks at the input: the caller reads keys, shows progress, and says
// whether to go on (false ends the receive: Esc, Ctrl-C).
using KeepReceiving = std::function<bool()>;

// Feeds what arrives into the session until keepGoing says stop.
void ListenForDumps(ReceiveSession& session, MidiInput& input, Clock& clock,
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

// Asks for the presets of the range one at a time, each up to `timeout` for its dump,
// and notes in the session the ones that never answered. False when keepGoing stopped it.
bool RequestPresets(ReceiveSession& session, MidiOut& midi, MidiInput& input, Clock& clock,
                    PresetRange range, Clock::Duration timeout, const KeepReceiving& keepGoing);

}  // namespace pk
