// The input side of the MIDI library. Its messages are kept off the screen the way the
// output side keeps them: an error callback, and std::cerr captured while a port opens.
#include "midi/rtmidi_input.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <rtmidi/RtMidi.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <mutex>
#include <sstream>

#include "midi/descriptor_wait.h"
#include "midi/jack_port.h"

namespace pk {
namespace {

constexpr const char* kClientName = "Patchkeeper in";

// While alive, what the library writes to std::cerr is kept instead of printed.
class QuietCerr {
 public:
  QuietCerr() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~QuietCerr() { std::cerr.rdbuf(old_); }
  QuietCerr(const QuietCerr&) = delete;
  QuietCerr& operator=(const QuietCerr&) = delete;

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

void IgnoreError(RtMidiError::Type, const std::string&, void*) {}

bool JackRunning() {
  SilenceJackMessages();
  jack_client_t* probe = jack_client_open("Patchkeeper in probe", JackNoStartServer, nullptr);
  if (!probe) return false;
  jack_client_close(probe);
  return true;
}

std::unique_ptr<RtMidiIn> StartClient(SequencerApi api, std::string& problem) {
  if (api == SequencerApi::Jack && !JackRunning()) {
    problem = "the JACK server is not running";
    return nullptr;
  }
  QuietCerr quiet;
  try {
    auto in = std::make_unique<RtMidiIn>(
        api == SequencerApi::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK, kClientName);
    in->setErrorCallback(&IgnoreError, nullptr);
    return in;
  } catch (const RtMidiError& e) {
    problem = e.getMessage();
    return nullptr;
  }
}

class SequencerInput final : public MidiInput {
 public:
  SequencerInput(std::unique_ptr<RtMidiIn> in, SequencerApi api, std::string portName)
      : in_(std::move(in)),
        api_(api),
        portName_(std::move(portName)),
        arrival_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~SequencerInput() override {
    {
      QuietCerr quiet;
      in_->cancelCallback();
      in_->closePort();
    }
    if (CanWait()) ::close(arrival_);
  }
  SequencerInput(const SequencerInput&) = delete;
  SequencerInput& operator=(const SequencerInput&) = delete;

  // Without its descriptor a wait could not be woken by what arrives.
  bool CanWait() const { return arrival_ >= 0; }

  // Pre: called once, before the port opens.
  void Listen() {
    in_->ignoreTypes(false, false, false);
    in_->setCallback(&SequencerInput::OnMessage, this);
  }

  std::string Name() const override {
    return std::string(SequencerApiPrefix(api_)) + ":" + portName_;
  }
  void Take(std::vector<std::uint8_t>& bytes) override {
    std::lock_guard lock(mutex_);
    bytes.insert(bytes.end(), arrived_.begin(), arrived_.end());
    arrived_.clear();
    // The count is reset with the bytes, so that it is set exactly while bytes wait.
    std::uint64_t count = 0;
    if (::read(arrival_, &count, sizeof count) < 0) count = 0;
  }
  bool WaitForBytes(Clock::Duration limit, int wakeFd) override {
    if (Waiting()) return true;
    WaitOnDescriptor(arrival_, wakeFd, limit);
    return Waiting();
  }

 private:
  // On the library's thread.
  static void OnMessage(double, std::vector<unsigned char>* message, void* self) {
    auto& input = *static_cast<SequencerInput*>(self);
    std::lock_guard lock(input.mutex_);
    input.arrived_.insert(input.arrived_.end(), message->begin(), message->end());
    const std::uint64_t one = 1;
    if (::write(input.arrival_, &one, sizeof one) < 0) return;
  }

  bool Waiting() {
    std::lock_guard lock(mutex_);
    return !arrived_.empty();
  }

  std::unique_ptr<RtMidiIn> in_;
  SequencerApi api_;
  std::string portName_;
  std::mutex mutex_;
  std::vector<std::uint8_t> arrived_;
  // Readable while bytes wait in arrived_: what a wait sleeps on.
  int arrival_;
};

class FileInput final : public MidiInput {
 public:
  FileInput(int fd, int keepOpen, std::string path)
      : fd_(fd), keepOpen_(keepOpen), path_(std::move(path)) {}
  ~FileInput() override {
    ::close(fd_);
    if (keepOpen_ >= 0) ::close(keepOpen_);
  }
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;

  std::string Name() const override { return "file:" + path_; }
  void Take(std::vector<std::uint8_t>& bytes) override {
    bytes.insert(bytes.end(), read_.begin(), read_.end());
    read_.clear();
    ReadWhatWaits();
    bytes.insert(bytes.end(), read_.begin(), read_.end());
    read_.clear();
  }
  bool WaitForBytes(Clock::Duration limit, int wakeFd) override {
    if (!read_.empty()) return true;
    WaitOnDescriptor(ended_ ? -1 : fd_, wakeFd, limit);
    ReadWhatWaits();
    return !read_.empty();
  }

 private:
  // Reads without waiting. The end of a file, or a device that went, has nothing more to
  // wake a wait with: from then on only the limit or the wake descriptor ends one.
  void ReadWhatWaits() {
    std::uint8_t block[4096];
    for (;;) {
      const ssize_t got = ::read(fd_, block, sizeof block);
      if (got > 0) {
        read_.insert(read_.end(), block, block + got);
        continue;
      }
      if (got == 0 || (errno != EAGAIN && errno != EINTR)) ended_ = true;
      return;
    }
  }

  int fd_;
  // A FIFO's own write end, so that a writer that closes is no end: the next one goes on.
  int keepOpen_;
  std::string path_;
  std::vector<std::uint8_t> read_;
  bool ended_ = false;
};

}  // namespace

std::vector<std::string> ListSequencerInputs(SequencerApi api, std::string& problem) {
  auto in = StartClient(api, problem);
  if (!in) return {};
  std::vector<std::string> names;
  const unsigned count = in->getPortCount();
  for (unsigned i = 0; i < count; ++i) names.push_back(in->getPortName(i));
  return names;
}

std::unique_ptr<MidiInput> OpenSequencerInput(SequencerApi api, const std::string& portName,
                                              std::string& error) {
  auto in = StartClient(api, error);
  if (!in) return nullptr;
  const unsigned count = in->getPortCount();
  unsigned index = 0;
  while (index < count && in->getPortName(index) != portName) ++index;
  if (index == count) {
    error = "the port is not there";
    return nullptr;
  }
  RtMidiIn& raw = *in;
  auto input = std::make_unique<SequencerInput>(std::move(in), api, portName);
  if (!input->CanWait()) {
    error = "no file descriptor is left to wait on the port";
    return nullptr;
  }
  input->Listen();
  QuietCerr quiet;
  raw.openPort(index, "Patchkeeper in");
  if (!raw.isPortOpen()) {
    error = "the port cannot be opened";
    return nullptr;
  }
  return input;
}

std::unique_ptr<MidiInput> OpenFileInput(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = "is a directory";
    return nullptr;
  }
  // Opening the write end cannot block: the read end is open already.
  const int keepOpen =
      S_ISFIFO(info.st_mode) ? ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC) : -1;
  return std::make_unique<FileInput>(fd, keepOpen, path);
}

}  // namespace pk
