/*
 * Drives the reading side of a receive: each pass waits on the input, drains the bytes that came
 * and feeds them to the session. ListenForDumps loops until keepGoing says stop. RequestPresets
 * sends one request per number and waits on each up to its timeout.
 */
#include "cli/receive_loop.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cli/receive_session.h"
#include "midi/midi_input.h"
#include "midi/midi_out.h"

namespace pk {
namespace {

// The device number the request goes to; the boards answer on their own.
constexpr int kRequestDevice = 0;

// The buffer is cleared before each take, so no byte is fed twice, and an empty take reaches no
// session.
void TakeInput(ReceiveSession& session, MidiInput& input, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  input.Take(bytes);
  if (!bytes.empty()) session.Take(bytes);
}

}  // namespace

void ListenForDumps(ReceiveSession& session, MidiInput& input, InputWait wait,
                    const KeepReceiving& keepGoing) {
  std::vector<std::uint8_t> bytes;
  while (keepGoing()) {
    input.WaitForBytes(wait.step, wait.wakeFd);
    TakeInput(session, input, bytes);
  }
  // This catches bytes that arrived after the last wait.
  TakeInput(session, input, bytes);
}

bool RequestPresets(ReceiveSession& session, MidiOut& midi, MidiInput& input, Clock& clock,
                    PresetRequests requests, InputWait wait, const KeepReceiving& keepGoing) {
  std::vector<std::uint8_t> bytes;
  for (int number = requests.range.first; number <= requests.range.last; ++number) {
    // Input is taken before sending, so a preset whose dump already came is not asked for again.
    TakeInput(session, input, bytes);
    if (!session.Answered(number)) {
      const std::vector<std::uint8_t> request = PresetRequest(kRequestDevice, number);
      midi.SendByteString(
          std::string_view(reinterpret_cast<const char*>(request.data()), request.size()));
    }
    const Clock::Duration deadline = clock.Now() + requests.timeout;
    while (!session.Answered(number)) {
      if (!keepGoing()) return false;
      const Clock::Duration left = deadline - clock.Now();
      if (left <= Clock::Duration(0)) {
        session.NoteMissing(number);
        break;
      }
      // A wait never runs past the deadline, and a step bounds it so keepGoing is called in time.
      input.WaitForBytes(std::min(left, wait.step), wait.wakeFd);
      TakeInput(session, input, bytes);
    }
  }
  return true;
}

}  // namespace pk
