#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "midi/midi_port.h"
#include "platform/grid.h"
#include "platform/process_runner.h"
#include "platform/terminal.h"
#include "support/key_printer.h"

namespace pk::test {

// Thrown by the headless terminal when a wait finds the key script used up; the
// harness catches it to end a run.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("key script used up") {}
};

class HeadlessTerminal final : public Terminal {
 public:
  std::deque<Key> keys;            // keys still to come
  const GridView* view = nullptr;  // the screen it shows
  Grid shown{};                    // the cells at the last Present
  int bells = 0;
  int presents = 0;
  int suspends = 0;
  int resumes = 0;
  bool colourAdapter = true;
  std::string errorOutput;  // what a library "wrote to standard error"; taken once

  Key ReadKey() override;
  Key WaitKey() override;
  void Present() override;
  void Bell() override { ++bells; }
  bool IsColourAdapter() const override { return colourAdapter; }
  void Suspend() override { ++suspends; }
  void Resume() override { ++resumes; }
  std::string TakeErrorOutput() override { return std::exchange(errorOutput, {}); }
};

// Time moves only when the program sleeps; every sleep is recorded.
class FakeClock final : public Clock {
 public:
  Duration now{0};
  std::vector<Duration> sleeps;

  Duration Now() const override { return now; }
  void Sleep(Duration duration) override;
  Duration TotalSlept() const;
};

// Keeps every message sent, in order.
class CapturePort final : public MidiPort {
 public:
  struct Log {
    std::vector<std::vector<std::uint8_t>> messages;
    int resets = 0;
    bool failNextSend = false;
    // For each Drain, how many messages had been kept by then.
    std::vector<std::size_t> drainedAfter;
    // Called with each message kept, to look at the program in the middle of its work.
    std::function<void(const std::vector<std::uint8_t>&)> onSend;
    std::vector<std::uint8_t> Bytes() const;
  };
  explicit CapturePort(std::shared_ptr<Log> log) : log_(std::move(log)) {}

  std::string Name() const override { return "capture"; }
  bool Send(std::span<const std::uint8_t> bytes, std::string& error) override;
  void Reset() override { ++log_->resets; }
  void Drain() override { log_->drainedAfter.push_back(log_->messages.size()); }

 private:
  std::shared_ptr<Log> log_;
};

class FakeRunner final : public ProcessRunner {
 public:
  std::vector<std::vector<std::string>> runs;
  bool canStart = true;
  Result Run(const std::vector<std::string>& argv, bool discardOutput) override;
};

}  // namespace pk::test
