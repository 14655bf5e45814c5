/*
 * Maps a browser key to the next sample number, never going below the browser's first sample and
 * never going past kLastSample (255).
 */
#include "sound/sample_stepping.h"

#include <algorithm>

#include "preset/sample_names.h"

namespace pk {
namespace {

constexpr int kMidwaySample = 128;
constexpr int kJump = 10;

}  // namespace

std::optional<int> SteppedSample(FieldExitKey pressed, int sample, int firstSample) {
  switch (pressed) {
    case FieldExitKey::Up:
      // Up from sample 1, with a first sample of 1, stays at 1.
      return std::max(sample - 1, firstSample);
    case FieldExitKey::Down:
      return std::min(sample + 1, kLastSample);
    case FieldExitKey::Tab:
      return kMidwaySample;
    case FieldExitKey::PgUp:
      return firstSample;
    case FieldExitKey::PgDn:
      return kLastSample;
    case FieldExitKey::ShiftTab:
      // Shift-Tab from 250 stops at 255 instead of going on to 260.
      return std::min(sample + kJump, kLastSample);
    default:
      return std::nullopt;
  }
}

}  // namespace pk
