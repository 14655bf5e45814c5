#include "midi/midi_pacer.h"

#include <algorithm>

namespace pk {

void Pacer::Book(std::size_t count) {
  if (bytesPerSecond_ <= 0) return;
  Clock::Duration now = clock_.Now();
  if (freeAt_ > now) {
    clock_.Sleep(freeAt_ - now);
    now = std::max(freeAt_, clock_.Now());
  }
  const auto micros = static_cast<long long>(count) * 1'000'000 / bytesPerSecond_;
  freeAt_ = now + Clock::Duration{micros};
}

}  // namespace pk
