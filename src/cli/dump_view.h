#pragma once

#include <string>
#include <string_view>

namespace pk {

// What `list` shows of a dump. Pre: `dump` is a whole 265-byte dump.
struct DumpView {
  int presetNumber = 0;  // as stored, 0 for the first preset
  std::string name;      // 12 characters as stored
  std::string layer1;    // sample names of the two instrument layers
  std::string layer2;
};

DumpView ViewDump(std::string_view dump);

// The value of a 14-bit two's complement parameter word (low byte, high byte).
int WordValue(std::string_view lowHigh);

}  // namespace pk
