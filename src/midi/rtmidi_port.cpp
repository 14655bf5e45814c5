// ALSA output through the MIDI library (JACK output goes through libjack itself, see
// jack_port). The library and alsa-lib like to print to stderr, which would land on the
// full-screen display: their messages are collected here instead and handed back as
// error texts.
#include "midi/rtmidi_port.h"

#include <alsa/asoundlib.h>
#include <rtmidi/RtMidi.h>

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>

#include "base/clock.h"
#include "midi/midi_framer.h"
#include "midi/midi_pacer.h"

namespace pk {
namespace {

constexpr const char* kClientName = "Patchkeeper";
constexpr const char* kOutPortName = "Patchkeeper out";

// Messages of alsa-lib, which come through a process-wide handler.
class LibraryMessages {
 public:
  static LibraryMessages& Get() {
    static LibraryMessages instance;
    return instance;
  }
  void Add(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (text.empty()) return;
    std::lock_guard lock(mutex_);
    if (messages_.size() >= 20) messages_.pop_front();
    messages_.push_back(std::move(text));
  }
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out(messages_.begin(), messages_.end());
    messages_.clear();
    return out;
  }

 private:
  std::mutex mutex_;
  std::deque<std::string> messages_;
};

// Declared printf-like so that clang checks the library's format strings at the call.
__attribute__((format(printf, 5, 6))) void AlsaMessage(const char* file, int line,
                                                       const char* function, int err,
                                                       const char* fmt, ...) {
  (void)file;
  (void)line;
  (void)function;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string message = text;
  if (err != 0) message += std::string(": ") + snd_strerror(err);
  LibraryMessages::Get().Add(std::move(message));
}

void SilenceLibraries() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(AlsaMessage); });
}

// While alive, what the library writes to std::cerr (before its error callback can be
// installed) is kept instead of printed.
class CaptureCerr {
 public:
  CaptureCerr() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~CaptureCerr() { std::cerr.rdbuf(old_); }
  CaptureCerr(const CaptureCerr&) = delete;
  CaptureCerr& operator=(const CaptureCerr&) = delete;
  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

// The first meaningful line of what the libraries said, for a one-line message.
std::string FirstLine(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t") != std::string::npos) return line;
  }
  return "";
}

// The library's own texts start with the function that failed ("MidiOutAlsa::initialize:
// error creating ALSA sequencer client object."); the user needs only the rest.
std::string WithoutFunctionName(const std::string& text) {
  const auto colon = text.find(": ");
  if (colon != std::string::npos && text.rfind("::", colon) != std::string::npos) {
    return text.substr(colon + 2);
  }
  return text;
}

// One line saying why: alsa-lib tells more than the MIDI library ("open /dev/snd/seq
// failed: ...").
std::string Reason(const std::vector<std::string>& callbackErrors, const CaptureCerr& cerrText,
                   const std::string& fallback) {
  const auto library = LibraryMessages::Get().Take();
  if (!library.empty()) return library.front();
  if (!callbackErrors.empty()) return WithoutFunctionName(callbackErrors.front());
  if (std::string line = FirstLine(cerrText.Text()); !line.empty()) {
    return WithoutFunctionName(line);
  }
  return fallback;
}

// The library's client with its error callback installed.
class Client {
 public:
  // Returns false (with a reason) when the sequencer cannot run here.
  bool Start(std::string& problem) {
    SilenceLibraries();
    LibraryMessages::Get().Take();
    CaptureCerr capture;
    try {
      out_ = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, kClientName);
    } catch (const RtMidiError& e) {
      problem = Reason({}, capture, WithoutFunctionName(e.getMessage()));
      return false;
    }
    out_->setErrorCallback(&Client::OnError, this);
    if (!FirstLine(capture.Text()).empty()) {  // it warned instead of failing
      problem = Reason({}, capture, "");
      return false;
    }
    LibraryMessages::Get().Take();
    return true;
  }

  std::vector<std::string> Ports() {
    std::vector<std::string> names;
    const unsigned count = out_->getPortCount();
    for (unsigned i = 0; i < count; ++i) names.push_back(out_->getPortName(i));
    return names;
  }

  RtMidiOut& Out() { return *out_; }

  std::vector<std::string> TakeErrors() {
    std::vector<std::string> out;
    out.swap(errors_);
    return out;
  }

 private:
  static void OnError(RtMidiError::Type type, const std::string& text, void* self) {
    if (type == RtMidiError::DEBUG_WARNING) return;
    static_cast<Client*>(self)->errors_.push_back(text);
  }

  std::unique_ptr<RtMidiOut> out_;
  std::vector<std::string> errors_;
};

class SequencerPort final : public MidiPort {
 public:
  SequencerPort(std::unique_ptr<Client> client, std::string portName, Clock& clock,
                int bytesPerSecond)
      : client_(std::move(client)), portName_(std::move(portName)), pacer_(clock, bytesPerSecond) {}

  std::string Name() const override {
    return std::string(SequencerApiPrefix(SequencerApi::Alsa)) + ":" + portName_;
  }

  bool Connected() const override { return connected_; }

  bool Send(std::span<const std::uint8_t> bytes, std::string& error) override {
    connected_ = PortIndex().has_value() || Reconnect();
    if (!connected_) return true;  // said through Connected(); the next send tries again
    for (const auto& message : framer_.Add(bytes)) {
      pacer_.Book(message.size());
      client_->Out().sendMessage(message.data(), message.size());
      if (auto errors = client_->TakeErrors(); !errors.empty()) {
        error = errors.front();
        return false;
      }
    }
    return true;
  }

  // The sequencer passes each message on at once to a device buffer of a few kilobytes:
  // the next program to send there must not find it still full.
  void Drain() override { pacer_.WaitIdle(); }

 private:
  // One try at a port of the same name (a receiver that quit or came back), with no
  // waiting when there is none. Where the connection cannot be seen, the port being
  // there stands for it.
  bool Reconnect() {
    const std::optional<unsigned> index = PortIndex();
    if (!index) return false;
    CaptureCerr capture;
    client_->Out().closePort();
    client_->Out().openPort(*index, kOutPortName);
    const bool open = client_->Out().isPortOpen() && client_->TakeErrors().empty();
    LibraryMessages::Get().Take();
    return open;
  }

  std::optional<unsigned> PortIndex() {
    const auto names = client_->Ports();
    client_->TakeErrors();
    for (unsigned i = 0; i < names.size(); ++i) {
      if (names[i] == portName_) return i;
    }
    return std::nullopt;
  }

  std::unique_ptr<Client> client_;
  std::string portName_;
  MidiFramer framer_;
  Pacer pacer_;
  bool connected_ = true;
};

}  // namespace

const char* SequencerApiPrefix(SequencerApi api) {
  return api == SequencerApi::Alsa ? "alsa" : "jack";
}

std::vector<std::string> ListAlsaPorts(std::string& problem) {
  Client client;
  if (!client.Start(problem)) return {};
  return client.Ports();
}

std::unique_ptr<MidiPort> OpenAlsaPort(const std::string& portName, Clock& clock,
                                       int bytesPerSecond, std::string& error) {
  auto client = std::make_unique<Client>();
  if (!client->Start(error)) return nullptr;
  const auto names = client->Ports();
  unsigned index = 0;
  while (index < names.size() && names[index] != portName) ++index;
  if (index == names.size()) {
    error = "the port is not there";
    return nullptr;
  }
  {
    CaptureCerr capture;
    client->Out().openPort(index, kOutPortName);
    auto errors = client->TakeErrors();
    if (!client->Out().isPortOpen() || !errors.empty()) {
      error = Reason(errors, capture, "the port cannot be opened");
      return nullptr;
    }
  }
  return std::make_unique<SequencerPort>(std::move(client), portName, clock, bytesPerSecond);
}

}  // namespace pk
