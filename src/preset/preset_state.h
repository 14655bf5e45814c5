#pragma once

#include <array>
#include <string>

#include "preset/preset_record.h"

namespace pk {

// Record 0: the preset as read or last saved; record 1: the edit copy. Both are always
// kRecordSize upper-case hexadecimal digits.
struct PresetState {
  std::array<std::string, 2> presetRecords{BlankRecord(), BlankRecord()};
  // Set once a preset has been written into the open bank's working copy.
  bool bankWritten = false;
};

}  // namespace pk
