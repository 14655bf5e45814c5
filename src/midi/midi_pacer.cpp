#include "midi/midi_pacer.h"

#include <algorithm>

#include "preset/dump_layout.h"

namespace pk {
namespace {

// A preset dump: the most the schedule may lag behind the clock.
constexpr std::size_t kCatchUpBytes = kDumpBytes;

}  // namespace

void Pacer::Book(std::size_t count) {
  if (bytesPerSecond_ <= 0) return;
  WaitIdle();
  const Clock::Duration now = clock_.Now();
  // The cable was idle since freeAt_: the schedule goes on from there, unless it lies
  // so far back that catching up would make a burst.
  const Clock::Duration start = booked_ ? std::max(freeAt_, now - CableTime(kCatchUpBytes)) : now;
  freeAt_ = start + CableTime(count);
  booked_ = true;
}

void Pacer::WaitIdle() {
  if (!booked_) return;
  const Clock::Duration now = clock_.Now();
  if (freeAt_ > now) clock_.Sleep(freeAt_ - now);
}

Clock::Duration Pacer::CableTime(std::size_t count) const {
  return Clock::Duration{static_cast<long long>(count) * 1'000'000 / bytesPerSecond_};
}

}  // namespace pk
