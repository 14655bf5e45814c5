// Feeds arbitrary terminal bytes to the key decoder, with the wait for more bytes running
// out at places the input chooses, and checks what must hold for any bytes: every key is
// a typed character (not 0) or an extended key with a scan code, no key comes without bytes or a
// timeout of its own, feeding bytes one by one or in runs and taking keys out early or late give
// the same keys, a timeout ends every sequence, and afterwards keys decode as usual.
//
// Input: the first byte n makes the wait run out after every n-th byte (0: only at the
// end); the rest are the bytes the terminal sends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/key_decoder.h"
#include "platform/keys.h"

namespace {

using pk::fuzz::Require;

bool IsWellFormed(pk::Key key) {
  switch (key.kind) {
    case pk::Key::Kind::Typed:
      return key.code > 0 && key.code <= 255;
    case pk::Key::Kind::Extended:
      return key.code > 0 && key.code <= 255;
    case pk::Key::Kind::None:
      return false;
  }
  return false;
}

// Takes every key out into `keys` and returns how many there were.
std::size_t Drain(pk::KeyDecoder& decoder, std::vector<pk::Key>& keys) {
  std::size_t count = 0;
  while (decoder.HasKey()) {
    keys.push_back(decoder.Next());
    Require(IsWellFormed(keys.back()));
    ++count;
  }
  Require(!decoder.Next());
  return count;
}

void RequireNext(pk::KeyDecoder& decoder, pk::Key code) {
  Require(!decoder.Waiting() && decoder.Next() == code && !decoder.HasKey());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t every = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  // One decoder gets a byte at a time and gives its keys up at once; the other gets the
  // runs between timeouts in one piece and gives its keys up at the end.
  pk::KeyDecoder stepwise, runs;
  std::vector<pk::Key> stepwiseKeys, runsKeys;
  std::size_t runStart = 0, timeouts = 0;
  const auto timeout = [&](std::size_t end) {
    stepwise.Timeout();
    Require(!stepwise.Waiting());
    Require(Drain(stepwise, stepwiseKeys) <= 1);
    runs.Feed(bytes.substr(runStart, end - runStart));
    runs.Timeout();
    Require(!runs.Waiting());
    runStart = end;
    ++timeouts;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    stepwise.Feed(bytes[i]);
    Require(Drain(stepwise, stepwiseKeys) <= 2);
    if (every != 0 && (i + 1) % every == 0) timeout(i + 1);
  }
  timeout(bytes.size());
  Drain(runs, runsKeys);
  Require(stepwiseKeys == runsKeys);
  Require(stepwiseKeys.size() <= bytes.size() + timeouts);

  // After the wait ran out, the decoder is back at the start of a key.
  stepwise.Feed('x');
  RequireNext(stepwise, pk::key::Typed('x'));
  stepwise.Feed("\x1b[A");
  RequireNext(stepwise, pk::key::kUp);
  stepwise.Feed('\x1b');
  Require(stepwise.Waiting() && !stepwise.HasKey());
  stepwise.Timeout();
  RequireNext(stepwise, pk::key::kEsc);
  return 0;
}
