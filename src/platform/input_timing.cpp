/*
 * Runs the key decoder's Esc timeout by the caller's read times, merges bursts of resize events
 * into bounded redraw deadlines, and picks the nearest pending deadline for one poll to wait on.
 */
#include "platform/input_timing.h"

#include <algorithm>

namespace pk {

void TimedKeyDecoder::Feed(std::string_view bytes, InputTime at) {
  if (bytes.empty()) return;
  // Ticking first ends a sequence whose wait had run out before these bytes came, so they are not
  // joined to it.
  Tick(at);
  decoder_.Feed(bytes);
  lastByte_ = at;
}

void TimedKeyDecoder::Tick(InputTime now) {
  if (decoder_.Waiting() && now >= lastByte_ + KeyDecoder::kEscapeDelay) decoder_.Timeout();
}

std::optional<InputTime> TimedKeyDecoder::Due() const {
  if (!decoder_.Waiting()) return std::nullopt;
  return lastByte_ + KeyDecoder::kEscapeDelay;
}

void ResizeSettler::Changed(InputTime now) {
  if (!first_) first_ = now;
  last_ = now;
}

std::optional<InputTime> ResizeSettler::Due() const {
  if (!last_) return std::nullopt;
  // Changes at 0 and 30 ms settle at 70 ms; a steady drag from 0 ms redraws by 250 ms.
  return std::min(*last_ + kSettle, *first_ + kLongest);
}

bool ResizeSettler::TakeDue(InputTime now) {
  const auto due = Due();
  if (!due || now < *due) return false;
  Clear();
  return true;
}

void ResizeSettler::Clear() {
  first_.reset();
  last_.reset();
}

std::optional<InputTime> Earliest(std::initializer_list<std::optional<InputTime>> times) {
  std::optional<InputTime> earliest;
  for (const auto& time : times) {
    if (time && (!earliest || *time < *earliest)) earliest = time;
  }
  return earliest;
}

}  // namespace pk
