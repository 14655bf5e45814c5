#pragma once

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key_decoder.h"

namespace pk {

// The timing side of reading the terminal, kept apart from the I/O so that it can be
// tested without one. Times are whatever the caller's clock says (steady).
using InputTime = std::chrono::steady_clock::time_point;

// The key decoder fed with the time each read brought its bytes, so that the Esc timeout
// runs as the keys were typed, also while the program waits for something else than a
// key (a MIDI delay): Esc, then y 100 ms later, are Esc and y, never Alt-y.
class TimedKeyDecoder {
 public:
  explicit TimedKeyDecoder(TerminalKind kind = TerminalKind::Other) : decoder_(kind) {}

  // Bytes read at `at`. A sequence whose wait for more bytes had run out by then is
  // finished first.
  void Feed(std::string_view bytes, InputTime at);
  // Finishes the sequence in progress when its wait for more bytes has run out by `now`.
  void Tick(InputTime now);
  // When Tick has work: the end of the wait for the rest of a sequence; none while no
  // sequence is in progress.
  std::optional<InputTime> Due() const;

  bool HasKey() const { return decoder_.HasKey(); }
  // The next key, or no key when there is none.
  Key Next() { return decoder_.Next(); }

 private:
  KeyDecoder decoder_;
  InputTime lastByte_{};
};

// Coalesces window size changes: the screen is drawn again once the size has stayed put
// for kSettle, and while a long burst goes on (a window dragged bigger) at most once in
// kLongest, always with a last redraw after the burst.
class ResizeSettler {
 public:
  static constexpr std::chrono::milliseconds kSettle{40};
  static constexpr std::chrono::milliseconds kLongest{250};

  // The window changed size at `now`.
  void Changed(InputTime now);
  bool Pending() const { return last_.has_value(); }
  // When the redraw is due; none while no change waits.
  std::optional<InputTime> Due() const;
  // True once when the redraw is due by `now`; the change no longer waits then.
  bool TakeDue(InputTime now);
  // The screen was drawn again anyway: nothing waits.
  void Clear();

 private:
  std::optional<InputTime> first_;
  std::optional<InputTime> last_;
};

// The earliest of the times that are set; none when none is.
std::optional<InputTime> Earliest(std::initializer_list<std::optional<InputTime>> times);

}  // namespace pk
