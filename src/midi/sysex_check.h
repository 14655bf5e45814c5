#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pk {

// Why the bytes of one send must not reach the cable, or empty when they may: every
// system-exclusive message in them holds only data bytes (below 80 hex) and ends in F7
// within the same send. A stray status byte inside a dump would otherwise cut it and
// start messages of its own (notes that never end), and a missing F7 leaves the receiver
// waiting for the rest.
std::string_view MalformedSysEx(std::span<const std::uint8_t> bytes);

}  // namespace pk
