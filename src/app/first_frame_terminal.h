#pragma once

#include <functional>
#include <string>

#include "platform/terminal.h"

namespace pk {

// A terminal that runs one piece of slow start-up work (opening the MIDI port) just after
// it first shows the screen, so that the user sees the program before the work is done.
// Everything else goes to the terminal it wraps.
class FirstFrameTerminal final : public Terminal {
 public:
  explicit FirstFrameTerminal(Terminal& inner) : inner_(inner) {}

  // Runs `work` after the next Present, ReadKey or WaitKey has shown the screen.
  void RunAfterNextFrame(std::function<void()> work) { work_ = std::move(work); }

  Key ReadKey() override;
  Key WaitKey() override;
  void Present() override;
  void PresentLastScreen() override { inner_.PresentLastScreen(); }
  void Bell() override { inner_.Bell(); }
  bool IsColourAdapter() const override { return inner_.IsColourAdapter(); }
  void Suspend() override { inner_.Suspend(); }
  void Resume() override { inner_.Resume(); }
  std::string TakeErrorOutput() override { return inner_.TakeErrorOutput(); }

 private:
  Terminal& inner_;
  std::function<void()> work_;
};

}  // namespace pk
