// The only place that talks to the MIDI library. The library, alsa-lib and libjack all
// like to print to stderr, which would land on the full-screen display: their messages
// are collected here instead and handed back as error texts.
#include "midi/rtmidi_port.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <rtmidi/RtMidi.h>

#include <atomic>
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

// Messages of alsa-lib and libjack; these come through process-wide handlers, libjack's
// also from its own threads.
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

void JackMessage(const char* text) {
  LibraryMessages::Get().Add(text);
}

void SilenceLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    snd_lib_error_set_handler(AlsaMessage);
    jack_set_error_function(JackMessage);
    jack_set_info_function(JackMessage);
  });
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

RtMidi::Api LibraryApi(SequencerApi api) {
  return api == SequencerApi::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

// The first meaningful line of what the libraries said, for a one-line message.
std::string FirstLine(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t") != std::string::npos) return line;
  }
  return "";
}

// The library's own texts start with the function that failed ("MidiOutJack::initialize:
// JACK server not running?"); the user needs only the rest.
std::string WithoutFunctionName(const std::string& text) {
  const auto colon = text.find(": ");
  if (colon != std::string::npos && text.rfind("::", colon) != std::string::npos) {
    return text.substr(colon + 2);
  }
  return text;
}

// One line saying why: alsa-lib tells more than the MIDI library ("open /dev/snd/seq
// failed: ..."), libjack less ("Cannot connect to server socket").
std::string Reason(SequencerApi api, const std::vector<std::string>& callbackErrors,
                   const CaptureCerr& cerrText, const std::string& fallback) {
  const auto library = LibraryMessages::Get().Take();
  if (api == SequencerApi::Alsa && !library.empty()) return library.front();
  if (!callbackErrors.empty()) return WithoutFunctionName(callbackErrors.front());
  if (std::string line = FirstLine(cerrText.Text()); !line.empty()) {
    return WithoutFunctionName(line);
  }
  if (!library.empty()) return library.front();
  return fallback;
}

bool JackServerRunning() {
  jack_client_t* probe =
      jack_client_open((std::string(kClientName) + " probe").c_str(), JackNoStartServer, nullptr);
  if (!probe) return false;
  jack_client_close(probe);
  return true;
}

// The library's client with its error callback installed.
class Client {
 public:
  // Returns false (with a reason) when the interface cannot run here.
  bool Start(SequencerApi api, std::string& problem) {
    SilenceLibraries();
    LibraryMessages::Get().Take();
    // The library only warns when no JACK server runs, and leaks a buffer each time.
    if (api == SequencerApi::Jack && !JackServerRunning()) {
      LibraryMessages::Get().Take();
      problem = "the JACK server is not running";
      return false;
    }
    CaptureCerr capture;
    try {
      out_ = std::make_unique<RtMidiOut>(LibraryApi(api), kClientName);
    } catch (const RtMidiError& e) {
      problem = Reason(api, {}, capture, WithoutFunctionName(e.getMessage()));
      return false;
    }
    out_->setErrorCallback(&Client::OnError, this);
    if (!FirstLine(capture.Text()).empty()) {  // it warned: the server went meanwhile
      problem = Reason(api, {}, capture, "");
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

// The MIDI library does not notice a JACK server that stops, and its client's view of the
// ports goes stale then; a client of our own hears the shutdown.
class JackWatch {
 public:
  JackWatch() {
    client_ =
        jack_client_open((std::string(kClientName) + " watch").c_str(), JackNoStartServer, nullptr);
    if (client_) {
      jack_on_shutdown(client_, &JackWatch::OnShutdown, this);
      jack_activate(client_);
    }
  }
  ~JackWatch() {
    if (client_) jack_client_close(client_);
  }
  JackWatch(const JackWatch&) = delete;
  JackWatch& operator=(const JackWatch&) = delete;
  bool ServerGone() const { return gone_; }
  jack_client_t* Handle() const { return client_; }

 private:
  static void OnShutdown(void* self) { static_cast<JackWatch*>(self)->gone_ = true; }

  jack_client_t* client_ = nullptr;
  std::atomic<bool> gone_{false};
};

// True for the full name of an output port of the program ("Patchkeeper:Patchkeeper out",
// or "Patchkeeper-01:..." beside another client of that name). libjack cannot tell which
// process a client belongs to, so with two runs of the program sending to one receiver
// the first such connection is taken for ours.
bool OurJackPort(const std::string& name) {
  const auto colon = name.find(':');
  return colon != std::string::npos && name.starts_with(kClientName) &&
         name.substr(colon + 1) == kOutPortName;
}

// Whether our output port is connected to the JACK port `target`. `ours` is our port's
// full name once known; the first look learns it from the target's connections.
bool JackConnected(jack_client_t* client, const std::string& target, std::string& ours) {
  jack_port_t* port = jack_port_by_name(client, target.c_str());
  if (port == nullptr) return false;
  const char** connections = jack_port_get_all_connections(client, port);
  if (connections == nullptr) return false;
  bool connected = false;
  for (const char** c = connections; *c != nullptr && !connected; ++c) {
    const std::string name = *c;
    if (ours.empty() && OurJackPort(name)) ours = name;
    connected = name == ours;
  }
  jack_free(connections);
  return connected;
}

class SequencerPort final : public MidiPort {
 public:
  SequencerPort(std::unique_ptr<Client> client, SequencerApi api, std::string portName,
                Clock& clock, int bytesPerSecond)
      : client_(std::move(client)),
        api_(api),
        portName_(std::move(portName)),
        pacer_(clock, bytesPerSecond) {
    if (api == SequencerApi::Jack) {
      jackWatch_ = std::make_unique<JackWatch>();
      if (jackWatch_->Handle()) JackConnected(jackWatch_->Handle(), portName_, ourJackPort_);
    }
  }

  std::string Name() const override {
    return std::string(SequencerApiPrefix(api_)) + ":" + portName_;
  }

  bool Connected() const override { return connected_; }

  bool Send(std::span<const std::uint8_t> bytes, std::string& error) override {
    if (jackWatch_ && jackWatch_->ServerGone()) {
      error = "the JACK server has stopped";
      return false;
    }
    connected_ = StillConnected() || Reconnect();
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

 private:
  // Looked at before each send: a receiver that quits takes the connection with it, and
  // one that comes back under the same name is connected again by nobody but us. Where
  // the connection cannot be seen (ALSA), the port being there stands for it.
  bool StillConnected() {
    if (jackWatch_ && jackWatch_->Handle()) {
      return JackConnected(jackWatch_->Handle(), portName_, ourJackPort_);
    }
    return PortIndex().has_value();
  }

  // One try at a port of the same name, with no waiting when there is none.
  bool Reconnect() {
    if (jackWatch_ && jackWatch_->Handle() && !ourJackPort_.empty()) {
      jack_connect(jackWatch_->Handle(), ourJackPort_.c_str(), portName_.c_str());
      return JackConnected(jackWatch_->Handle(), portName_, ourJackPort_);
    }
    const std::optional<unsigned> index = PortIndex();
    if (!index) return false;
    CaptureCerr capture;
    client_->Out().closePort();
    client_->Out().openPort(*index, kOutPortName);
    const bool open = client_->Out().isPortOpen() && client_->TakeErrors().empty();
    LibraryMessages::Get().Take();
    return open && (!jackWatch_ || !jackWatch_->Handle() ||
                    JackConnected(jackWatch_->Handle(), portName_, ourJackPort_));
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
  SequencerApi api_;
  std::string portName_;
  MidiFramer framer_;
  Pacer pacer_;
  std::unique_ptr<JackWatch> jackWatch_;
  std::string ourJackPort_;  // full name of our JACK output port, once seen
  bool connected_ = true;
};

}  // namespace

const char* SequencerApiPrefix(SequencerApi api) {
  return api == SequencerApi::Alsa ? "alsa" : "jack";
}

std::vector<std::string> ListSequencerPorts(SequencerApi api, std::string& problem) {
  Client client;
  if (!client.Start(api, problem)) return {};
  return client.Ports();
}

std::unique_ptr<MidiPort> OpenSequencerPort(SequencerApi api, const std::string& portName,
                                            Clock& clock, int bytesPerSecond, std::string& error) {
  auto client = std::make_unique<Client>();
  if (!client->Start(api, error)) return nullptr;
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
      error = Reason(api, errors, capture, "the port cannot be opened");
      return nullptr;
    }
  }
  return std::make_unique<SequencerPort>(std::move(client), api, portName, clock, bytesPerSecond);
}

}  // namespace pk
