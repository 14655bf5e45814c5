/*
 * Walks the bytes tracking whether an F0 message is open: outside one, bytes other than F0 pass
 * unchecked; inside, any status byte but F7 fails, as does ending still open.
 */
#include "midi/sysex_check.h"

#include "preset/dump_layout.h"

namespace pk {

std::string_view MalformedSysEx(std::span<const std::uint8_t> bytes) {
  bool inSysEx = false;
  for (const std::uint8_t b : bytes) {
    if (!inSysEx) {
      inSysEx = b == kSysExStart;
      continue;
    }
    if (b == kSysExEnd) {
      inSysEx = false;
    } else if (b >= 0x80) {
      return "a system-exclusive message holds a byte of 80 (hex) or more";
    }
  }
  return inSysEx ? "a system-exclusive message has no F7 at its end" : "";
}

}  // namespace pk
