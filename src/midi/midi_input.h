#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/clock.h"

namespace pk {

// A wait on an input that only bytes (or the wake descriptor) end.
inline constexpr Clock::Duration kWaitWithoutEnd = Clock::Duration::max();

// One MIDI input device. Bytes arrive in the background, cut up however the driver likes;
// Take hands over what came since the last call and never waits.
class MidiInput {
 public:
  virtual ~MidiInput() = default;
  virtual std::string Name() const = 0;
  virtual void Take(std::vector<std::uint8_t>& bytes) = 0;
  // Sleeps until bytes wait for Take, `wakeFd` turns readable (-1: none), or `limit`
  // passed, whichever comes first; true when bytes wait. Takes nothing.
  virtual bool WaitForBytes(Clock::Duration limit, int wakeFd) = 0;
};

}  // namespace pk
