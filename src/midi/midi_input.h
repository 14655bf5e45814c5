#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pk {

// One MIDI input device. Bytes arrive in the background, cut up however the driver likes;
// Take hands over what came since the last call and never waits.
class MidiInput {
 public:
  virtual ~MidiInput() = default;
  virtual std::string Name() const = 0;
  virtual void Take(std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace pk
