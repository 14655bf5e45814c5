#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "midi/midi_input.h"
#include "midi/rtmidi_input.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using SteadyTime = std::chrono::steady_clock;

// Far beyond any busy machine's delay: a wait that reaches it was never woken.
constexpr Clock::Duration kNeverReached = 30s;
// A wait nothing should end early; what a busy machine adds only makes it longer.
constexpr Clock::Duration kQuietWait = 20ms;

struct TimedWait {
  bool bytes;
  Clock::Duration took;
};

TimedWait Wait(MidiInput& input, Clock::Duration limit, int wakeFd = -1) {
  const auto start = SteadyTime::now();
  const bool bytes = input.WaitForBytes(limit, wakeFd);
  return {bytes, std::chrono::duration_cast<Clock::Duration>(SteadyTime::now() - start)};
}

Bytes Taken(MidiInput& input) {
  Bytes bytes;
  input.Take(bytes);
  return bytes;
}

// Writes into the FIFO from another thread, a moment after the wait began.
std::jthread WriteLater(const std::string& path, const Bytes& bytes) {
  return std::jthread([path, bytes] {
    std::this_thread::sleep_for(50ms);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (::write(fd, bytes.data(), bytes.size()) < 0) ADD_FAILURE() << "write into the FIFO";
    ::close(fd);
  });
}

// A byte written into the FIFO ends the wait at once; a writer that closes is no reason
// to stop sleeping, and the next writer is heard as the first was.
TEST(FileInput, AWaitOnAFifoSleepsUntilAWriterWrites) {
  const test::TempDir dir;
  const std::string path = dir / "in.fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::string error;
  const auto input = OpenFileInput(path, error);
  ASSERT_NE(input, nullptr) << error;

  TimedWait waited = Wait(*input, kQuietWait);
  EXPECT_FALSE(waited.bytes);
  EXPECT_GE(waited.took, kQuietWait) << "no writer yet";

  for (const Bytes& sent : {Bytes{0xF8}, Bytes{0xF0, 0x18, 0xF7}}) {
    {
      const std::jthread writer = WriteLater(path, sent);
      waited = Wait(*input, kNeverReached);
      EXPECT_TRUE(waited.bytes);
      EXPECT_LT(waited.took, kNeverReached);
    }
    // The writer has closed its end by now.
    EXPECT_EQ(Taken(*input), sent);
    waited = Wait(*input, kQuietWait);
    EXPECT_FALSE(waited.bytes);
    EXPECT_GE(waited.took, kQuietWait) << "the writer went";
  }
}

// Whatever the input, the caller's wake descriptor ends a wait that has no limit.
TEST(FileInput, TheWakeDescriptorEndsAWaitWithoutEnd) {
  const test::TempDir dir;
  const std::string path = dir / "in.fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::string error;
  const auto input = OpenFileInput(path, error);
  ASSERT_NE(input, nullptr) << error;
  std::array<int, 2> wake{};
  ASSERT_EQ(pipe2(wake.data(), O_CLOEXEC), 0);
  {
    const std::jthread waker([&] {
      std::this_thread::sleep_for(50ms);
      if (::write(wake[1], "x", 1) != 1) ADD_FAILURE() << "write the wake byte";
    });
    EXPECT_FALSE(input->WaitForBytes(kWaitWithoutEnd, wake[0]));
  }
  ::close(wake[0]);
  ::close(wake[1]);
}

// An ordinary file is read at once; at its end a wait sleeps out its limit rather than
// returning at once for ever.
TEST(FileInput, AnOrdinaryFileIsReadAndItsEndSleepsOutTheLimit) {
  const test::TempDir dir;
  const std::string path = dir.Write("in.mid", "\xF0\x18\xF7");
  std::string error;
  const auto input = OpenFileInput(path, error);
  ASSERT_NE(input, nullptr) << error;
  TimedWait waited = Wait(*input, kNeverReached);
  EXPECT_TRUE(waited.bytes);
  EXPECT_EQ(Taken(*input), (Bytes{0xF0, 0x18, 0xF7}));
  waited = Wait(*input, kQuietWait);
  EXPECT_FALSE(waited.bytes);
  EXPECT_GE(waited.took, kQuietWait);
}

}  // namespace
}  // namespace pk
