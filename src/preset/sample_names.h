#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pk {

// The board's sounds by sample number: 1-215 single samples, 216-255 drum kits and
// percussion sets, 0 for none. Names are shown in instrument fields, descriptions in
// the description boxes of the sample windows.
struct SampleRow {
  std::string_view name;         // 1-16 characters
  std::string_view description;  // 1-46 characters
};

inline constexpr int kSampleCount = 256;
inline constexpr int kLastSample = kSampleCount - 1;
extern const std::array<SampleRow, kSampleCount> kSampleNames;

// Stores the row's name and description for 0-255; any other number leaves both as they
// were.
void SampleName(int number, std::string& name, std::string& description);

}  // namespace pk
