// JACK straight through libjack: the MIDI library would open a client to look for the
// server, one to list, one to send and we another to hear the server go, each costing
// a round of connections before the first byte. Here one client does it all.
#include "midi/jack_port.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <utility>

#include "midi/midi_framer.h"
#include "midi/midi_pacer.h"

namespace pk {
namespace {

constexpr const char* kClientName = "Patchkeeper";
constexpr const char* kPortName = "Patchkeeper out";
// Far more than the pacer lets wait between two process cycles.
constexpr std::size_t kRingBytes = 1 << 16;
// How long closing waits for the last messages to leave; a server that stalls longer
// loses them rather than hanging the program.
constexpr std::chrono::seconds kDrainLimit{2};
constexpr long kCycleWaitNanos = 100'000'000;

// One client of the server for as long as it lives.
class JackClient {
 public:
  bool Open(std::string& problem) {
    SilenceJackMessages();
    jack_status_t status{};
    client_ = jack_client_open(kClientName, JackNoStartServer, &status);
    if (!client_) {
      problem = (status & JackServerFailed) != 0 ? "the JACK server is not running"
                                                 : "the JACK server refused the connection";
      return false;
    }
    jack_on_shutdown(client_, &JackClient::OnShutdown, this);
    return true;
  }
  ~JackClient() {
    if (client_) jack_client_close(client_);
  }
  JackClient() = default;
  JackClient(const JackClient&) = delete;
  JackClient& operator=(const JackClient&) = delete;

  std::vector<std::string> Inputs() const {
    std::vector<std::string> names;
    const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
    if (ports == nullptr) return names;
    for (const char** p = ports; *p != nullptr; ++p) names.emplace_back(*p);
    jack_free(static_cast<void*>(ports));
    return names;
  }

  jack_client_t* Get() const { return client_; }
  bool ServerGone() const { return gone_; }

 private:
  static void OnShutdown(void* self) { static_cast<JackClient*>(self)->gone_ = true; }

  jack_client_t* client_ = nullptr;
  std::atomic<bool> gone_{false};
};

// Messages go through a ring buffer, each as its length and its bytes, to the process
// thread, which hands them to JACK in the next cycle.
class JackPort final : public MidiPort {
 public:
  JackPort(std::unique_ptr<JackClient> client, std::string target, Clock& clock, int bytesPerSecond)
      : client_(std::move(client)), target_(std::move(target)), pacer_(clock, bytesPerSecond) {
    sem_init(&cycle_, 0, 0);
  }
  ~JackPort() override {
    Drain();
    client_.reset();  // stops the process thread before the ring goes
    if (ring_) jack_ringbuffer_free(ring_);
    sem_destroy(&cycle_);
  }
  JackPort(const JackPort&) = delete;
  JackPort& operator=(const JackPort&) = delete;

  bool Connect(std::string& error) {
    jack_client_t* client = client_->Get();
    ring_ = jack_ringbuffer_create(kRingBytes);
    port_ = jack_port_register(client, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!ring_ || !port_) {
      error = "the port cannot be opened";
      return false;
    }
    jack_set_process_callback(client, &JackPort::Process, this);
    jack_set_port_connect_callback(client, &JackPort::Connected, this);
    if (jack_activate(client) != 0) {
      error = "the JACK server refused to run the client";
      return false;
    }
    active_ = true;
    if (!Link()) {
      error = "the port cannot be connected";
      return false;
    }
    return true;
  }

  bool Connected() const override { return connected_; }

  std::string Name() const override { return "jack:" + target_; }

  // Waits until the process thread has handed over everything written. No cycle more is
  // needed: the receiving clients read it later in that same cycle, and the server takes
  // our client out of the graph only from the start of a later one.
  void Drain() override {
    if (!active_) return;
    draining_ = true;
    const auto end = std::chrono::steady_clock::now() + kDrainLimit;
    // Two cycles have begun since the last write, so a whole one ran after it: nothing
    // to wait for.
    bool handedOver = cycles_ - lastWriteCycle_ >= 2;
    while (!handedOver && !client_->ServerGone() && std::chrono::steady_clock::now() < end) {
      timespec until{};
      clock_gettime(CLOCK_REALTIME, &until);
      until.tv_nsec += kCycleWaitNanos;
      if (until.tv_nsec >= 1'000'000'000) {
        until.tv_nsec -= 1'000'000'000;
        ++until.tv_sec;
      }
      if (sem_timedwait(&cycle_, &until) == 0) {
        handedOver = jack_ringbuffer_read_space(ring_) == 0;
      }
    }
  }

  bool Send(std::span<const std::uint8_t> bytes, std::string& error) override {
    if (client_->ServerGone()) {
      error = "the JACK server has stopped";
      return false;
    }
    // A receiver that quit or restarted: one try to link to a port of its name again.
    connected_ = StillLinked() || Link();
    if (!connected_) return true;  // said through Connected(); the next send tries again
    for (const auto& message : framer_.Add(bytes)) {
      pacer_.Book(message.size());
      const auto size = static_cast<std::uint32_t>(message.size());
      if (jack_ringbuffer_write_space(ring_) < sizeof size + size) {
        error = "the JACK server is not taking messages";
        return false;
      }
      jack_ringbuffer_write(ring_, reinterpret_cast<const char*>(&size), sizeof size);
      jack_ringbuffer_write(ring_, reinterpret_cast<const char*>(message.data()), size);
      lastWriteCycle_ = cycles_;
    }
    return true;
  }

 private:
  static int Process(jack_nframes_t frames, void* self) {
    auto* port = static_cast<JackPort*>(self);
    void* buffer = jack_port_get_buffer(port->port_, frames);
    jack_midi_clear_buffer(buffer);
    // Until the server has a new link in the graph of a cycle, what goes out in it
    // reaches nobody: the messages wait. Once a link has gone, what was written for it
    // is dropped, so that a receiver that comes back never gets stale messages.
    if (jack_port_connected(port->port_) > 0) {
      port->awaitingLink_ = false;
      port->HandOver(buffer);
      ++port->cycles_;
    } else if (!port->awaitingLink_) {
      port->Discard();
    }
    if (port->draining_) sem_post(&port->cycle_);
    return 0;
  }

  void HandOver(void* buffer) {
    std::uint32_t size = 0;
    while (jack_ringbuffer_read_space(ring_) >= sizeof size) {
      jack_ringbuffer_peek(ring_, reinterpret_cast<char*>(&size), sizeof size);
      if (jack_ringbuffer_read_space(ring_) < sizeof size + size) break;  // still being written
      // A full buffer keeps the rest for the next cycle.
      jack_midi_data_t* event = jack_midi_event_reserve(buffer, 0, size);
      if (event == nullptr) break;
      jack_ringbuffer_read_advance(ring_, sizeof size);
      jack_ringbuffer_read(ring_, reinterpret_cast<char*>(event), size);
    }
  }

  void Discard() {
    std::uint32_t size = 0;
    while (jack_ringbuffer_read_space(ring_) >= sizeof size) {
      jack_ringbuffer_peek(ring_, reinterpret_cast<char*>(&size), sizeof size);
      if (jack_ringbuffer_read_space(ring_) < sizeof size + size) break;  // still being written
      jack_ringbuffer_read_advance(ring_, sizeof size + size);
    }
  }

  // libjack makes a look at the connections wait a whole period while a change of the
  // graph is pending, as our own new link is until the next cycle: the first send after
  // linking trusts the link, and only the server's word that it went.
  bool StillLinked() {
    if (disconnected_) return false;
    return std::exchange(justLinked_, false) || jack_port_connected_to(port_, target_.c_str()) > 0;
  }

  bool Link() {
    awaitingLink_ = true;
    const int linked = jack_connect(client_->Get(), jack_port_name(port_), target_.c_str());
    if (linked != 0 && linked != EEXIST) return false;
    disconnected_ = false;
    justLinked_ = true;
    return true;
  }

  // The link to the receiving port went (its client ended or someone took it away).
  static void Connected(jack_port_id_t a, jack_port_id_t b, int connect, void* self) {
    auto* port = static_cast<JackPort*>(self);
    const jack_port_t* own = port->port_;
    jack_client_t* client = port->client_->Get();
    if (!connect && (jack_port_by_id(client, a) == own || jack_port_by_id(client, b) == own)) {
      port->disconnected_ = true;
    }
  }

  std::unique_ptr<JackClient> client_;
  std::string target_;
  MidiFramer framer_;
  Pacer pacer_;
  jack_port_t* port_ = nullptr;
  jack_ringbuffer_t* ring_ = nullptr;
  sem_t cycle_{};
  bool active_ = false;
  std::atomic<bool> draining_{false};  // the process thread counts its cycles
  std::atomic<bool> disconnected_{false};
  std::atomic<bool> awaitingLink_{true};  // held messages wait for a link being made
  bool connected_ = true;
  bool justLinked_ = false;     // linked since the last look at the connections
  std::atomic<int> cycles_{0};  // process cycles with the link in place so far
  int lastWriteCycle_ = 0;
};

}  // namespace

void SilenceJackMessages() {
  static std::once_flag once;
  std::call_once(once, [] {
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
  });
}

std::vector<std::string> ListJackPorts(std::string& problem) {
  JackClient client;
  if (!client.Open(problem)) return {};
  return client.Inputs();
}

JackOpening OpenJackPort(const JackPortChoice& choose, Clock& clock, int bytesPerSecond) {
  JackOpening opening;
  auto client = std::make_unique<JackClient>();
  if (!client->Open(opening.error)) return opening;
  const auto names = client->Inputs();
  const auto index = choose(names);
  if (!index) return opening;
  opening.chosen = names[*index];
  auto port = std::make_unique<JackPort>(std::move(client), opening.chosen, clock, bytesPerSecond);
  if (port->Connect(opening.error)) opening.port = std::move(port);
  return opening;
}

}  // namespace pk
