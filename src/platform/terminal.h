#pragma once

#include <string>

#include "platform/keys.h"

namespace pk {

// The outside display and keyboard. The real one is the ncurses backend; tests use
// the headless one. Waiting is done here, blocking, so no loop spins on ReadKey.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Returns at once: the next key, or no key when none is waiting.
  virtual Key ReadKey() = 0;
  // Shows the screen, then blocks until a key arrives and returns it.
  virtual Key WaitKey() = 0;
  // Shows what changed on the screen since the last call.
  virtual void Present() = 0;
  // Shows the screen as the program leaves it, for a terminal that keeps it on display
  // afterwards; one with an alternate screen drops it anyway and needs no bytes for it.
  virtual void PresentLastScreen() { Present(); }
  virtual void Bell() = 0;
  virtual bool IsColourAdapter() const = 0;
  // Hands the real terminal to another program and takes it back afterwards
  // (redrawing everything).
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // What libraries wrote to standard error while the screen was up (kept off the
  // screen); each call hands over the text gathered since the last one.
  virtual std::string TakeErrorOutput() { return {}; }
};

}  // namespace pk
