// Every MIDI output backend keeps the same promise: the bytes of each send leave whole,
// in order, with nothing added or lost; a send to a device that has gone reports why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "midi/file_port.h"
#include "midi/midi_out.h"
#include "support/capture_port.h"
#include "support/fakes.h"

namespace pk::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as bytes. A missing file gives an empty vector, which the size checks then
// catch.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), {}};
}

// Keeps the log in a shared pointer, so Received can read what the port was given after MidiOut
// has dropped the port.
struct CaptureBackend {
  std::shared_ptr<CapturePort::Log> log = std::make_shared<CapturePort::Log>();
  std::unique_ptr<MidiPort> Open() { return std::make_unique<CapturePort>(log); }
  Bytes Received() { return log->Bytes(); }
};

// The file name carries the process id, so separate runs don't write the same file. The destructor
// deletes the file.
struct FileBackend {
  std::string path =
      (std::filesystem::temp_directory_path() / ("pk_port_" + std::to_string(::getpid()) + ".syx"))
          .string();
  ~FileBackend() { std::filesystem::remove(path); }
  std::unique_ptr<MidiPort> Open() {
    std::string error;
    auto port = OpenFilePort(path, error);
    // Uses EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(port) << error;
    return port;
  }
  Bytes Received() { return ReadFile(path); }
};

// Typed fixture: each test below runs once for each backend listed in Backends.
template <typename Backend>
class PortContract : public ::testing::Test {
 protected:
  Backend backend;
};

using Backends = ::testing::Types<CaptureBackend, FileBackend>;
TYPED_TEST_SUITE(PortContract, Backends);

TYPED_TEST(PortContract, BytesArriveWholeAndInOrder) {
  FakeClock clock;
  MidiOut midi(clock);
  midi.Attach(this->backend.Open(), 0x330);
  midi.SendHexString("F018040023F7");
  midi.NoteOn(0x90, 0x24, 0x40);
  midi.NoteOff(0x90, 0x24);
  midi.SendByteString(std::string("\xF0\x7E\x7F\x09\x01\xF7", 6));
  midi.PutMidiByte(0xFE);
  midi.Attach(nullptr, 0);  // closes the device
  // NoteOff arrives as a note-on with velocity 0. The single FE from PutMidiByte comes last, so
  // every call's bytes keep call order.
  const Bytes expected = {0xF0, 0x18, 0x04, 0x00, 0x23, 0xF7, 0x90, 0x24, 0x40, 0x90,
                          0x24, 0x00, 0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0xFE};
  EXPECT_EQ(this->backend.Received(), expected);
}

TYPED_TEST(PortContract, AWholeBankInOneSendArrivesIntact) {
  const Bytes bank = ReadFile(PK_TESTDATA_DIR "/proteus/Proteus1XRPresets.syx");
  ASSERT_EQ(bank.size(), 67840u);
  FakeClock clock;
  MidiOut midi(clock);
  midi.Attach(this->backend.Open(), 0x330);
  // The 67840-byte bank goes as one send, so any splitting, padding or loss by the backend shows
  // as a mismatch.
  midi.SendByteString(std::string(bank.begin(), bank.end()));
  midi.Attach(nullptr, 0);
  EXPECT_EQ(this->backend.Received(), bank);
}

TYPED_TEST(PortContract, HasAName) {
  EXPECT_FALSE(this->backend.Open()->Name().empty());
}

TEST(FilePort, FailuresAreReportedNotHidden) {
  std::string error;
  // A device node that does not exist is not created as a file.
  EXPECT_EQ(OpenFilePort("/dev/pk-no-such-midi", error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists("/dev/pk-no-such-midi"));

  error.clear();
  EXPECT_EQ(OpenFilePort("/no/such/dir/out.syx", error), nullptr);
  EXPECT_FALSE(error.empty());

  // A device that refuses the data (here: a full disk).
  if (std::filesystem::exists("/dev/full")) {
    error.clear();
    auto port = OpenFilePort("/dev/full", error);
    ASSERT_TRUE(port) << error;
    const Bytes bytes = {0x90, 0x3C, 0x40};
    // Writes to /dev/full fail with ENOSPC, so Send must return false and fill in the error.
    EXPECT_FALSE(port->Send(bytes, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(FilePort, AFullDeviceTurnsOutputOffWithTheReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  FakeClock clock;
  MidiOut midi(clock);
  std::string error;
  midi.Attach(OpenFilePort("/dev/full", error), 0x330);
  std::vector<std::string> messages;
  midi.onFailure = [&](const std::string& m) { messages.push_back(m); };
  midi.NoteOn(0x90, 60, 64);
  ASSERT_EQ(messages.size(), 1u);
  // The failure message names the port as "file:" followed by its path.
  EXPECT_NE(messages[0].find("file:/dev/full"), std::string::npos) << messages[0];
  EXPECT_FALSE(midi.Enabled());
}

}  // namespace
}  // namespace pk::test
