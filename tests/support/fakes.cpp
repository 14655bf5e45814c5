/*
 * Keys come from the script queue, time moves only through recorded sleeps, and each command run
 * is recorded and succeeds unless canStart is off.
 */
#include "support/fakes.h"

namespace pk::test {

Key HeadlessTerminal::ReadKey() {
  if (keys.empty()) return key::kNone;
  const Key next = keys.front();
  keys.pop_front();
  return next;
}

void HeadlessTerminal::Present() {
  ++presents;
  if (view != nullptr) shown = view->Cells();
}

Key HeadlessTerminal::WaitKey() {
  // Presenting before the check keeps the last screen in shown even when the script ends here.
  Present();
  if (keys.empty()) throw ScriptEnded();
  return ReadKey();
}

void FakeClock::Sleep(Duration duration) {
  sleeps.push_back(duration);
  now += duration;
}

Clock::Duration FakeClock::TotalSlept() const {
  Duration total{0};
  for (auto d : sleeps) total += d;
  return total;
}

ProcessRunner::Result FakeRunner::Run(const std::vector<std::string>& argv, bool) {
  runs.push_back(argv);
  if (!canStart) return {false, -1, "No such file or directory"};
  return {true, 0, ""};
}

}  // namespace pk::test
