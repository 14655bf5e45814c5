#pragma once

#include <cstddef>

#include "base/clock.h"

namespace pk {

// The speed of a MIDI cable: 31,250 baud, ten bits a byte.
inline constexpr int kMidiCableBytesPerSecond = 3125;

// Keeps sending to a device at the rate its cable can carry, so that buffers on the way
// (a JACK period, the ALSA sequencer pool, the board's own input) never overflow. Time
// spent elsewhere (a test note's delay) counts, so nothing waits longer than needed.
//
// Messages are booked on the cable's own schedule, not from the moment a sleep ended: a
// busy machine that wakes the sender late would otherwise push every later message back
// by its lateness. After a stall the schedule catches up by at most one preset dump's
// time, so no burst faster than that leaves after a pause.
class Pacer {
 public:
  // bytesPerSecond 0: no pacing.
  Pacer(Clock& clock, int bytesPerSecond) : clock_(clock), bytesPerSecond_(bytesPerSecond) {}

  // Waits until the bytes booked so far have had their time, then books count more.
  void Book(std::size_t count);
  // Waits until the bytes booked so far have had their time.
  void WaitIdle();

 private:
  Clock::Duration CableTime(std::size_t count) const;

  Clock& clock_;
  int bytesPerSecond_;
  Clock::Duration freeAt_{0};
  bool booked_ = false;
};

}  // namespace pk
