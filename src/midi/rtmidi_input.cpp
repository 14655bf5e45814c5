// The input side of the MIDI library. Its messages are kept off the screen the way the
// output side keeps them: an error callback, and std::cerr captured while a port opens.
#include "midi/rtmidi_input.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <rtmidi/RtMidi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>
#include <sstream>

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
      : in_(std::move(in)), api_(api), portName_(std::move(portName)) {}
  ~SequencerInput() override {
    QuietCerr quiet;
    in_->cancelCallback();
    in_->closePort();
  }
  SequencerInput(const SequencerInput&) = delete;
  SequencerInput& operator=(const SequencerInput&) = delete;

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
  }

 private:
  // On the library's thread.
  static void OnMessage(double, std::vector<unsigned char>* message, void* self) {
    auto& input = *static_cast<SequencerInput*>(self);
    std::lock_guard lock(input.mutex_);
    input.arrived_.insert(input.arrived_.end(), message->begin(), message->end());
  }

  std::unique_ptr<RtMidiIn> in_;
  SequencerApi api_;
  std::string portName_;
  std::mutex mutex_;
  std::vector<std::uint8_t> arrived_;
};

class FileInput final : public MidiInput {
 public:
  FileInput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~FileInput() override { ::close(fd_); }
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;

  std::string Name() const override { return "file:" + path_; }
  void Take(std::vector<std::uint8_t>& bytes) override {
    std::uint8_t block[4096];
    for (;;) {
      const ssize_t got = ::read(fd_, block, sizeof block);
      if (got <= 0) return;  // nothing more for now (EAGAIN), or the writer went
      bytes.insert(bytes.end(), block, block + got);
    }
  }

 private:
  int fd_;
  std::string path_;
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
  return std::make_unique<FileInput>(fd, path);
}

}  // namespace pk
