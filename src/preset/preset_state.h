#pragma once

#include <array>
#include <string>

namespace pk {

// Record 0: the preset as read or last saved; record 1: the edit copy.
struct PresetState {
  std::array<std::string, 2> presetRecords;
  bool bankWritten = false;
};

}  // namespace pk
