#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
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

class FakeRunner final : public ProcessRunner {
 public:
  std::vector<std::vector<std::string>> runs;
  bool canStart = true;
  Result Run(const std::vector<std::string>& argv, bool discardOutput) override;
};

}  // namespace pk::test
