// Sends through the sequencer backend to a JACK client and compares what arrives with
// what was sent, a whole 256-dump bank included (which JACK drops in part when it comes
// faster than a period's buffer holds); and receives from a test module that answers
// preset requests, and from a bank played in at the cable's rate.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>
#include <thread>

#include "app/bank_sender_window.h"
#include "app/context.h"
#include "app/receive_screen.h"
#include "cli/receive_session.h"
#include "midi/input_finder.h"
#include "midi/midi_out.h"
#include "midi/port_finder.h"
#include "platform/file_system.h"
#include "platform/steady_clock.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return "";
}

// A JACK client with one MIDI input; the process thread copies each event into a ring
// buffer as a length and its bytes.
class Receiver {
 public:
  bool Open(std::string& why) {
    jack_status_t status{};
    client_ = jack_client_open("pk_receiver", JackNoStartServer, &status);
    if (!client_) {
      why = "cannot connect to the JACK server (status " + std::to_string(status) + ")";
      return false;
    }
    ring_ = jack_ringbuffer_create(1 << 20);
    jack_set_client_registration_callback(client_, &Receiver::ClientRegistered, this);
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client_, &Receiver::Process, this);
    if (!port_ || jack_activate(client_) != 0) {
      why = "cannot set up the receiving client";
      return false;
    }
    return true;
  }
  ~Receiver() {
    if (client_) jack_client_close(client_);
    if (ring_) jack_ringbuffer_free(ring_);
  }

  // Collects events until count bytes have come or the time is up.
  std::vector<Bytes> Collect(std::size_t count, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (received_ < count && std::chrono::steady_clock::now() < end) {
      Drain();
      std::this_thread::sleep_for(10ms);
    }
    std::this_thread::sleep_for(100ms);  // anything extra that should not be there
    Drain();
    std::vector<Bytes> out;
    out.swap(events_);
    received_ = 0;
    return out;
  }

 private:
  static int Process(jack_nframes_t frames, void* self) {
    auto* r = static_cast<Receiver*>(self);
    void* buffer = jack_port_get_buffer(r->port_, frames);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    for (jack_nframes_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, buffer, i) != 0) continue;
      const auto size = static_cast<std::uint32_t>(event.size);
      if (jack_ringbuffer_write_space(r->ring_) < sizeof size + size) continue;
      jack_ringbuffer_write(r->ring_, reinterpret_cast<const char*>(&size), sizeof size);
      jack_ringbuffer_write(r->ring_, reinterpret_cast<const char*>(event.buffer), size);
    }
    return 0;
  }

 public:
  // Clients of the program ("Patchkeeper", "Patchkeeper probe", ...) that came and went.
  int programClientsOpened() const { return programClientsOpened_; }
  int programClientsClosed() const { return programClientsClosed_; }

 private:
  static void ClientRegistered(const char* name, int registered, void* self) {
    if (std::string_view(name).starts_with("Patchkeeper")) {
      auto* r = static_cast<Receiver*>(self);
      ++(registered ? r->programClientsOpened_ : r->programClientsClosed_);
    }
  }

  void Drain() {
    std::uint32_t size = 0;
    while (jack_ringbuffer_read_space(ring_) >= sizeof size) {
      jack_ringbuffer_read(ring_, reinterpret_cast<char*>(&size), sizeof size);
      Bytes event(size);
      jack_ringbuffer_read(ring_, reinterpret_cast<char*>(event.data()), size);
      received_ += size;
      events_.push_back(std::move(event));
    }
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  jack_ringbuffer_t* ring_ = nullptr;
  std::vector<Bytes> events_;
  std::size_t received_ = 0;
  std::atomic<int> programClientsOpened_{0};
  std::atomic<int> programClientsClosed_{0};
};

class JackMidi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string jackd = FindProgram("jackd");
    if (jackd.empty()) {
      skipReason_ = "jackd is not installed (Debian package jackd2)";
      return;
    }
    const std::string server = "pk_e2e_" + std::to_string(::getpid());
    ::setenv("JACK_DEFAULT_SERVER", server.c_str(), 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    logPath_ = (fs::temp_directory_path() / (server + ".log")).string();
    server_ = ::fork();
    if (server_ == 0) {
      std::FILE* log = std::fopen(logPath_.c_str(), "w");
      if (log) {
        ::dup2(::fileno(log), 1);
        ::dup2(::fileno(log), 2);
      }
      // No realtime scheduling (a container has none); the dummy driver needs no card.
      // Synchronous mode (-S): an asynchronous server drops what a client wrote in a
      // cycle it finished late, which a loaded machine makes likely. The long client
      // timeout (-t, ms) keeps a starved client from being thrown out.
      ::execl(jackd.c_str(), "jackd", "-n", server.c_str(), "-r", "-S", "-t", "20000", "-d",
              "dummy", "-r", "48000", "-p", "1024", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    jack_set_error_function([](const char*) {});  // "cannot connect" while it starts up
    std::string why = "jackd did not start";
    receiver_ = new Receiver;
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (receiver_->Open(why)) return;
      delete receiver_;
      receiver_ = new Receiver;
      int status = 0;
      if (::waitpid(server_, &status, WNOHANG) == server_) {
        server_ = -1;
        break;
      }
      std::this_thread::sleep_for(200ms);
    }
    std::ifstream log(logPath_);
    std::string line, last;
    while (std::getline(log, line)) {
      if (!line.empty()) last = line;
    }
    skipReason_ = "JACK cannot run here: " + why + (last.empty() ? "" : " (jackd: " + last + ")");
  }

  static void TearDownTestSuite() {
    delete receiver_;
    receiver_ = nullptr;
    StopServer();
    if (!logPath_.empty()) fs::remove(logPath_);
  }

  static void StopServer() {
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 50 && ::waitpid(server_, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(100ms);
      }
      if (::waitpid(server_, &status, WNOHANG) == 0) {
        ::kill(server_, SIGKILL);
        ::waitpid(server_, &status, 0);
      }
      server_ = -1;
    }
  }

  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    // A loaded server may refuse a new client for a while: tried again up to a limit.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    OpenedPort opened = OpenMidiPort("jack:pk_receiver:in", clock_);
    while (!opened.port && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(200ms);
      opened = OpenMidiPort("jack:pk_receiver:in", clock_);
    }
    ASSERT_NE(opened.port, nullptr) << opened.error;
    midi_.Attach(std::move(opened.port), 0x330);
    midi_.onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }

  static Bytes Joined(const std::vector<Bytes>& events) {
    Bytes all;
    for (const auto& e : events) all.insert(all.end(), e.begin(), e.end());
    return all;
  }

  static inline std::string skipReason_;
  static inline std::string logPath_;
  static inline pid_t server_ = -1;
  static inline Receiver* receiver_ = nullptr;
  SteadyClock clock_;
  MidiOut midi_{clock_};
};

TEST_F(JackMidi, MessagesArriveWholeAndInOrder) {
  midi_.SendHexString("F018040023F7");
  midi_.NoteOn(0x90, 0x24, 0x40);
  midi_.NoteOff(0x90, 0x24);
  // A SysEx must come whole in one send: a part of one is refused, so that no receiver
  // waits for an F7; the whole message after it arrives as one event.
  midi_.SendHexString("F07E7F");
  midi_.SendHexString("F07E7F0901F7");
  const std::vector<Bytes> expected = {{0xF0, 0x18, 0x04, 0x00, 0x23, 0xF7},
                                       {0x90, 0x24, 0x40},
                                       {0x90, 0x24, 0x00},
                                       {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}};
  EXPECT_EQ(receiver_->Collect(Joined(expected).size(), 5s), expected);
}

TEST_F(JackMidi, AWholeBankArrivesComplete) {
  std::ifstream in(PK_TESTDATA_DIR "/proteus/Proteus1XRPresets.syx", std::ios::binary);
  const Bytes bank{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(bank.size(), 67840u);
  const auto start = std::chrono::steady_clock::now();
  midi_.SendByteString(std::string(bank.begin(), bank.end()));
  const auto took = std::chrono::steady_clock::now() - start;
  const auto events = receiver_->Collect(bank.size(), 10s);
  EXPECT_EQ(events.size(), 256u);
  EXPECT_TRUE(Joined(events) == bank)
      << "received " << Joined(events).size() << " bytes in " << events.size() << " events";
  // Handed over at the cable's pace (255 dumps' time before the last goes), not faster,
  // so that no buffer on the way to the board overflows; and not much slower.
  EXPECT_GE(took, 255 * 84800us);
  EXPECT_LE(took, 30s);
}

// Listing the ports, finding the one named and sending to it take one JACK client: each
// costs the server round trips before the first byte can leave.
TEST_F(JackMidi, OnePortTakesOneClient) {
  midi_.Close();
  const int openedBefore = receiver_->programClientsOpened();
  const auto settled = [&] {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end &&
           receiver_->programClientsClosed() != receiver_->programClientsOpened()) {
      std::this_thread::sleep_for(10ms);
    }
    return receiver_->programClientsClosed() == receiver_->programClientsOpened();
  };
  ASSERT_TRUE(settled());
  OpenedPort opened = OpenMidiPort("jack:pk_receiver:in", clock_);
  ASSERT_NE(opened.port, nullptr) << opened.error;
  std::string error;
  const Bytes note = {0x90, 0x30, 0x40};
  ASSERT_TRUE(opened.port->Send(note, error)) << error;
  EXPECT_EQ(receiver_->Collect(note.size(), 5s), std::vector<Bytes>{note});
  opened.port.reset();
  ASSERT_TRUE(settled());
  EXPECT_EQ(receiver_->programClientsOpened() - openedBefore, 1);
}

// A real port with a look at the program just before each message goes out.
class TappedPort final : public MidiPort {
 public:
  TappedPort(std::unique_ptr<MidiPort> inner, std::function<void()> onSend)
      : inner_(std::move(inner)), onSend_(std::move(onSend)) {}
  std::string Name() const override { return inner_->Name(); }
  bool Send(std::span<const std::uint8_t> bytes, std::string& error) override {
    onSend_();
    return inner_->Send(bytes, error);
  }

 private:
  std::unique_ptr<MidiPort> inner_;
  std::function<void()> onSend_;
};

// The bank send window on a real port: the 256 dumps arrive whole, in order and at the
// cable's pace, and the progress line counts along while they go.
TEST_F(JackMidi, SendBankDeliversARealBankPacedAndShowsProgress) {
  std::string bank;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(PK_TESTDATA_DIR "/proteus/Proteus1XRPresets.syx", bank, error))
      << error;
  ASSERT_EQ(bank.size(), 67840u);
  test::TempDir banks;
  banks.Write("XR.PBK", bank);
  test::Harness h;
  h.ctx.settings.bankDirectory = banks.Path();
  OpenedPort opened = OpenMidiPort("jack:pk_receiver:in", clock_);
  ASSERT_NE(opened.port, nullptr) << opened.error;
  std::vector<std::string> progress;
  h.ctx.midi.Attach(std::make_unique<TappedPort>(std::move(opened.port),
                                                 [&] { progress.push_back(h.Text(13, 11, 30)); }),
                    0x330);
  h.ctx.midi.onFailure = [](const std::string& m) { ADD_FAILURE() << m; };

  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(h.RunCode([&] { SendBank(h.ctx, "XR.PBK"); }));
  const auto took = std::chrono::steady_clock::now() - start;
  const auto events = receiver_->Collect(bank.size(), 10s);
  EXPECT_EQ(events.size(), 256u);
  EXPECT_TRUE(Joined(events) == Bytes(bank.begin(), bank.end()))
      << "received " << Joined(events).size() << " bytes in " << events.size() << " events";
  EXPECT_GE(took, 255 * 84800us);
  EXPECT_LE(took, 60s);

  ASSERT_EQ(progress.size(), 256u);
  EXPECT_EQ(progress[0], " 0 of 256 sent, 22 s left. Esc");
  EXPECT_EQ(progress[128], " 128 of 256 sent, 11 s left. E");
  EXPECT_EQ(h.Text(13, 11, 30), " 256 of 256 sent, 0 s left. Es");
  EXPECT_EQ(h.Text(12, 11, 24), " Now Sending Patch: 256.");
}

// The command line's send of the 256-preset bank, the program itself with its standard
// error a terminal: the dumps arrive whole, at the cable's pace, and the bar counts up.
TEST_F(JackMidi, CommandLineSendDeliversTheWholeBankWithProgress) {
  const std::string bankPath = PK_TESTDATA_DIR "/proteus/Proteus1XRPresets.syx";
  std::string bank;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(bankPath, bank, error)) << error;
  const auto start = std::chrono::steady_clock::now();
  int terminal = -1;
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl(PK_BINARY, "pkeeper", "send", "--midi-out", "jack:pk_receiver:in", bankPath.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string shown;
  char block[4096];
  // Ends with an error once the program has gone and closed the terminal.
  for (ssize_t n; (n = ::read(terminal, block, sizeof block)) > 0;) {
    shown.append(block, static_cast<std::size_t>(n));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const auto took = std::chrono::steady_clock::now() - start;
  ::close(terminal);

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << shown;
  const auto events = receiver_->Collect(bank.size(), 10s);
  EXPECT_EQ(events.size(), 256u);
  EXPECT_TRUE(Joined(events) == Bytes(bank.begin(), bank.end()))
      << "received " << Joined(events).size() << " bytes in " << events.size() << " events";
  EXPECT_GE(took, 256 * 84800us);
  EXPECT_LE(took, 60s);
  std::cout << "command-line send of 256 dumps took "
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
  EXPECT_NE(shown.find("\r[###############---------------] 128/256  127. "), std::string::npos)
      << shown.substr(0, 400);
  EXPECT_NE(shown.find("\r[##############################] 256/256  255. "), std::string::npos);
  EXPECT_NE(shown.find(" s left"), std::string::npos);
  EXPECT_NE(shown.find("256 of 256 dump(s) sent to jack:pk_receiver:in"), std::string::npos);
}

// `pkeeper send WORDS...` as a child; its exit status, and its error stream in `said`.
int RunSend(std::vector<std::string> words, std::string& said) {
  words.insert(words.begin(), {"pkeeper", "send", "--midi-out", "jack:pk_receiver:in"});
  int errPipe[2];
  if (::pipe(errPipe) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::dup2(errPipe[1], 2);
    ::close(errPipe[0]);
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(PK_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(errPipe[1]);
  char block[4096];
  for (ssize_t n; (n = ::read(errPipe[0], block, sizeof block)) > 0;) {
    said.append(block, static_cast<std::size_t>(n));
  }
  ::close(errPipe[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// The command line's send of a bank with one damaged dump (a status byte inside, as
// `check` reports it): the receiver gets exactly the sound dumps, each whole, and no
// stray message; the damaged one is named and the status says not all went.
TEST_F(JackMidi, CommandLineSendHoldsBackADamagedDump) {
  std::string bank;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(PK_TESTDATA_DIR "/proteus/Proteus1XRPresets.syx", bank, error))
      << error;
  bank.resize(12 * 265);
  bank[2415] = '\x85';
  test::TempDir dir;
  const std::string bankPath = dir.Write("DAMAGED.PBK", bank);
  std::string said;
  EXPECT_EQ(RunSend({bankPath}, said), 1) << said;
  EXPECT_NE(said.find("DAMAGED.PBK: position 10 has a data byte with the top bit set; not sent"),
            std::string::npos)
      << said;
  std::vector<Bytes> expected;
  for (std::size_t k = 0; k < 12; ++k) {
    if (k == 9) continue;
    expected.emplace_back(bank.begin() + static_cast<std::ptrdiff_t>(k * 265),
                          bank.begin() + static_cast<std::ptrdiff_t>((k + 1) * 265));
  }
  EXPECT_EQ(receiver_->Collect(11 * 265, 10s), expected);
}

// The program ends right after its last message: closing waits until the JACK process
// thread has handed it on, so a single dump (or note) sent last is never lost with the
// client. Each arrives whole, once, and nothing else with it.
TEST_F(JackMidi, CommandLineSendOfOneDumpLosesNothingAtTheEnd) {
  midi_.Close();  // the fixture's client: the program's own is the only sender
  const std::string bankPath = PK_TESTDATA_DIR "/proteus/Proteus1XRPresets.syx";
  std::string bank;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(bankPath, bank, error)) << error;
  for (const std::size_t position : {1u, 2u, 256u}) {
    SCOPED_TRACE(position);
    std::string said;
    ASSERT_EQ(RunSend({"--position", std::to_string(position), bankPath}, said), 0) << said;
    const auto at = static_cast<std::ptrdiff_t>((position - 1) * 265);
    EXPECT_EQ(receiver_->Collect(265, 10s),
              std::vector<Bytes>{Bytes(bank.begin() + at, bank.begin() + at + 265)});
  }
}

// A receiver that quits is noticed at the next send (output stays on, "not connected"),
// and one that comes back under the same name gets the send after that.
TEST_F(JackMidi, AReceiverThatRestartsIsConnectedAgainAtTheNextSend) {
  int changes = 0;
  midi_.onConnectionChange = [&] { ++changes; };
  midi_.NoteOn(0x90, 60, 64);
  EXPECT_EQ(receiver_->Collect(3, 5s), (std::vector<Bytes>{{0x90, 60, 64}}));
  delete receiver_;
  receiver_ = nullptr;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (midi_.Connected() && std::chrono::steady_clock::now() < deadline) {
    midi_.NoteOn(0x90, 61, 64);
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_FALSE(midi_.Connected());
  EXPECT_TRUE(midi_.Enabled());
  EXPECT_EQ(changes, 1);
  std::string why;
  receiver_ = new Receiver;
  while (!receiver_->Open(why) && std::chrono::steady_clock::now() < deadline) {
    delete receiver_;
    receiver_ = new Receiver;
    std::this_thread::sleep_for(200ms);
  }
  while (!midi_.Connected() && std::chrono::steady_clock::now() < deadline) {
    midi_.NoteOn(0x90, 62, 64);
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(midi_.Connected()) << why;
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(receiver_->Collect(3, 5s), (std::vector<Bytes>{{0x90, 62, 64}}));
}

TEST_F(JackMidi, PortsAreListedAndFoundByName) {
  // A new JACK client may be refused while a loaded server is busy: each look is retried
  // until it succeeds or the time is up, and a failure says what was seen.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  const auto hasReceiver = [](const std::vector<std::string>& lines) {
    return std::find(lines.begin(), lines.end(), "jack:pk_receiver:in") != lines.end();
  };
  std::vector<std::string> lines = ListMidiPorts();
  while (!hasReceiver(lines) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(200ms);
    lines = ListMidiPorts();
  }
  std::string seen;
  for (const auto& line : lines) seen += " [" + line + "]";
  EXPECT_TRUE(hasReceiver(lines)) << "listed:" << seen;
  // A part of the name in any case, and no name at all (the first port), find it too.
  for (const char* name : {"PK_RECEIVER", ""}) {
    OpenedPort opened = OpenMidiPort(name, clock_);
    while (!opened.port && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(200ms);
      opened = OpenMidiPort(name, clock_);
    }
    ASSERT_NE(opened.port, nullptr) << "\"" << name << "\": " << opened.error;
    EXPECT_EQ(opened.port->Name(), "jack:pk_receiver:in") << "listed:" << seen;
  }
}

// A module of the same dialect: answers each preset request with the dump of that number
// from a bank of presets 64 up, from its JACK process thread as a board would.
class Module {
 public:
  int silentFor = -1;       // a number it never answers
  int badChecksumFor = -1;  // a number it answers with a wrong checksum byte

  bool Open(const Bytes& bank) {
    for (std::size_t at = 0; at + 265 <= bank.size(); at += 265) {
      dumps_.emplace_back(bank.begin() + static_cast<std::ptrdiff_t>(at),
                          bank.begin() + static_cast<std::ptrdiff_t>(at + 265));
    }
    if (badChecksumFor >= 64) dumps_[static_cast<std::size_t>(badChecksumFor - 64)][263] ^= 1;
    client_ = jack_client_open("pk_module", JackNoStartServer, nullptr);
    if (!client_) return false;
    in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client_, &Module::Process, this);
    return in_ && out_ && jack_activate(client_) == 0;
  }
  ~Module() {
    if (client_) jack_client_close(client_);
  }

 private:
  static int Process(jack_nframes_t frames, void* self) {
    auto* m = static_cast<Module*>(self);
    void* in = jack_port_get_buffer(m->in_, frames);
    void* out = jack_port_get_buffer(m->out_, frames);
    jack_midi_clear_buffer(out);
    const jack_nframes_t count = jack_midi_get_event_count(in);
    for (jack_nframes_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, in, i) != 0 || event.size != 8) continue;
      const std::uint8_t* r = event.buffer;
      if (r[0] != 0xF0 || r[1] != 0x18 || r[2] != 0x04 || r[4] != 0x00) continue;
      const int number = r[5] + 128 * r[6];
      if (number == m->silentFor || number < 64 ||
          static_cast<std::size_t>(number - 64) >= m->dumps_.size()) {
        continue;
      }
      const Bytes& dump = m->dumps_[static_cast<std::size_t>(number - 64)];
      jack_midi_event_write(out, event.time, dump.data(), dump.size());
    }
    return 0;
  }

  std::vector<Bytes> dumps_;
  jack_client_t* client_ = nullptr;
  jack_port_t* in_ = nullptr;
  jack_port_t* out_ = nullptr;
};

// `pkeeper receive` as a child with its error stream in a file.
class ReceiveRun {
 public:
  ReceiveRun(const test::TempDir& dir, std::vector<std::string> words) : errPath_(dir / "err") {
    words.insert(words.begin(), {"pkeeper", "receive"});
    child_ = ::fork();
    if (child_ == 0) {
      std::FILE* err = std::fopen(errPath_.c_str(), "w");
      if (err) ::dup2(::fileno(err), 2);
      std::vector<char*> argv;
      argv.reserve(words.size() + 1);
      for (auto& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      ::execv(PK_BINARY, argv.data());
      ::_exit(127);
    }
  }
  ~ReceiveRun() {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
  }
  std::string Err() const {
    std::string text, error;
    ReadWholeFile(errPath_, text, error);
    return text;
  }
  // Waits, up to a limit a busy machine keeps, for the error stream to hold `text`.
  bool WaitFor(const std::string& text) const {
    const auto end = std::chrono::steady_clock::now() + 90s;
    while (std::chrono::steady_clock::now() < end) {
      if (Err().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }
  // The exit status; -1 when it did not end within the limit.
  int Wait() {
    const auto end = std::chrono::steady_clock::now() + 120s;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (::waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }
  void Stop() { ::kill(child_, SIGTERM); }

 private:
  std::string errPath_;
  pid_t child_ = -1;
};

Bytes FileOf(const std::string& name) {
  std::ifstream in(PK_TESTDATA_DIR "/proteus/" + name, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), {}};
}

TEST_F(JackMidi, ReceiveRequestsEachPresetOfAModule) {
  const Bytes bank = FileOf("Proteus1Presets.syx");
  ASSERT_EQ(bank.size(), 64u * 265);
  struct Case {
    const char* what;
    int silentFor;
    int badChecksumFor;
  };
  for (const Case c : {Case{"all answer", -1, -1}, Case{"one silent, one spoilt", 70, 80}}) {
    Module module;
    module.silentFor = c.silentFor;
    module.badChecksumFor = c.badChecksumFor;
    ASSERT_TRUE(module.Open(bank)) << c.what;
    const test::TempDir dir;
    ReceiveRun run(dir,
                   {"--request", "64-127", "--timeout", "3000", "--midi-in", "jack:pk_module:out",
                    "--midi-out", "jack:pk_module:in", "-o", dir / "OUT.PBK"});
    const int status = run.Wait();
    std::string got, error;
    ReadWholeFile(dir / "OUT.PBK", got, error);
    Bytes expected = bank;
    if (c.silentFor < 0) {
      EXPECT_EQ(status, 0) << c.what << run.Err();
    } else {
      EXPECT_EQ(status, 1) << c.what << run.Err();
      expected.erase(expected.begin() + (80 - 64) * 265, expected.begin() + (81 - 64) * 265);
      expected.erase(expected.begin() + (70 - 64) * 265, expected.begin() + (71 - 64) * 265);
      EXPECT_NE(run.Err().find("no answer for preset(s) 70\n"), std::string::npos) << run.Err();
      EXPECT_NE(run.Err().find("refused preset 80 "), std::string::npos) << run.Err();
    }
    EXPECT_TRUE(Bytes(got.begin(), got.end()) == expected)
        << c.what << ": " << got.size() << " bytes\n"
        << run.Err();
  }
}

TEST_F(JackMidi, ReceiveTakesAWholeBankPlayedAtTheCablesRate) {
  const Bytes bank = FileOf("Proteus1XRPresets.syx");
  // The receive listens to a quiet module; the test plays into its port as well.
  Module quiet;
  ASSERT_TRUE(quiet.Open({}));
  const test::TempDir dir;
  ReceiveRun run(dir, {"--midi-in", "jack:pk_module:out", "-o", dir / "XR.PBK"});
  ASSERT_TRUE(run.WaitFor("listening on")) << run.Err();
  OpenedPort player = OpenMidiPort("jack:Patchkeeper in", clock_);
  ASSERT_NE(player.port, nullptr) << player.error;
  MidiOut out(clock_);
  out.Attach(std::move(player.port), 0x330);
  out.SendByteString(std::string(bank.begin(), bank.end()));
  ASSERT_TRUE(run.WaitFor("received 256 ")) << run.Err();
  run.Stop();
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  std::string got, error;
  ReadWholeFile(dir / "XR.PBK", got, error);
  EXPECT_TRUE(Bytes(got.begin(), got.end()) == bank) << got.size() << " bytes\n" << run.Err();
}

// The sequencer input's wait sleeps while the module is quiet and ends when its answer
// comes, long before the limit.
TEST_F(JackMidi, AnInputWaitSleepsUntilTheModuleAnswers) {
  const Bytes bank = FileOf("Proteus1Presets.syx");
  Module module;
  ASSERT_TRUE(module.Open(bank));
  OpenedInput in = OpenMidiInput("jack:pk_module:out");
  ASSERT_NE(in.input, nullptr) << in.error;
  OpenedPort out = OpenMidiPort("jack:pk_module:in", clock_);
  ASSERT_NE(out.port, nullptr) << out.error;
  MidiOut midi(clock_);
  midi.Attach(std::move(out.port), 0x330);

  using std::chrono::steady_clock;
  constexpr Clock::Duration kQuiet = std::chrono::milliseconds(20);
  auto start = steady_clock::now();
  EXPECT_FALSE(in.input->WaitForBytes(kQuiet, -1));
  EXPECT_GE(steady_clock::now() - start, kQuiet);

  const std::vector<std::uint8_t> request = PresetRequest(0, 65);
  midi.SendByteString(std::string(request.begin(), request.end()));
  constexpr auto kNeverReached = std::chrono::seconds(30);
  start = steady_clock::now();
  Bytes got;
  while (got.size() < 265 && steady_clock::now() - start < kNeverReached) {
    if (in.input->WaitForBytes(kNeverReached, -1)) in.input->Take(got);
  }
  EXPECT_LT(steady_clock::now() - start, kNeverReached);
  EXPECT_TRUE(got == Bytes(bank.begin() + 265, bank.begin() + 2 * 265)) << got.size() << " bytes";
}

// A real input with a look at what comes through it.
class TappedInput final : public MidiInput {
 public:
  TappedInput(std::unique_ptr<MidiInput> inner, std::function<void(std::size_t)> onBytes)
      : inner_(std::move(inner)), onBytes_(std::move(onBytes)) {}
  std::string Name() const override { return inner_->Name(); }
  void Take(std::vector<std::uint8_t>& bytes) override {
    const std::size_t before = bytes.size();
    inner_->Take(bytes);
    onBytes_(bytes.size() - before);
  }
  bool WaitForBytes(Clock::Duration limit, int wakeFd) override {
    return inner_->WaitForBytes(limit, wakeFd);
  }

 private:
  std::unique_ptr<MidiInput> inner_;
  std::function<void(std::size_t)> onBytes_;
};

// File Utils "4. Receive Patches" on a headless terminal with the real clock: R with the
// usual range asks the module for presets 64-127, and Esc, typed once the last dump is
// in, writes a bank equal to the module's, byte for byte.
TEST_F(JackMidi, TheReceiveScreensRequestGetsTheModulesBank) {
  const Bytes bank = FileOf("Proteus1Presets.syx");
  Module module;
  ASSERT_TRUE(module.Open(bank));
  const test::TempDir banks;
  test::HeadlessTerminal terminal;
  test::FakeRunner runner;
  Context ctx{terminal, clock_, runner};
  terminal.view = &ctx.screen;
  ctx.settings.bankDirectory = banks.Path();
  ctx.settings.midiIn = "jack:pk_module:out";
  OpenedPort out = OpenMidiPort("jack:pk_module:in", clock_);
  ASSERT_NE(out.port, nullptr) << out.error;
  ctx.midi.Attach(std::move(out.port), 0x330);
  ctx.midi.onFailure = [](const std::string& m) { ADD_FAILURE() << m; };

  ReceiveScreenOptions options;
  options.requestTimeout = 3s;
  // Esc once the whole bank is in, or once a busy machine has had more than enough time.
  const auto giveUp = std::chrono::steady_clock::now() + 120s;
  std::size_t arrived = 0;
  bool escTyped = false;
  options.inputs.open = [&](const std::string& name) {
    OpenedInput opened = OpenMidiInput(name);
    if (!opened.input) return opened;
    opened.input = std::make_unique<TappedInput>(std::move(opened.input), [&](std::size_t n) {
      arrived += n;
      if (!escTyped && (arrived >= bank.size() || std::chrono::steady_clock::now() > giveUp)) {
        escTyped = true;
        terminal.keys.push_back(key::kEsc);
      }
    });
    return opened;
  };
  // The suggested name, R, and the usual range as offered.
  terminal.keys = {key::kEnter, key::Typed('r'), key::kEnter, key::kEnter};
  bool ended = false;
  try {
    ReceivePatches(ctx, options);
    ended = true;
  } catch (const test::ScriptEnded&) {
  }
  std::string shown;
  for (int row = 1; row <= 25; ++row) shown += ctx.screen.RowText(row) + "\n";
  EXPECT_TRUE(ended) << shown;
  std::string got, error;
  ReadWholeFile(banks / "RECEIVED.PBK", got, error);
  EXPECT_TRUE(Bytes(got.begin(), got.end()) == bank) << got.size() << " bytes " << error;
  EXPECT_EQ(ctx.foot.Text(), "Saved " + banks / "RECEIVED.PBK" + ": 64 preset(s) received");
  EXPECT_FALSE(fs::exists(banks / "RECEIVED.$$$"));
}

// Last, since it stops the server: a port that goes away while in use turns output off
// with one message, and nothing hangs.
TEST_F(JackMidi, AServerThatGoesAwayTurnsOutputOff) {
  std::vector<std::string> messages;
  midi_.onFailure = [&](const std::string& m) { messages.push_back(m); };
  StopServer();
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (midi_.Enabled() && std::chrono::steady_clock::now() < end) {
    midi_.NoteOn(0x90, 60, 64);
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_FALSE(midi_.Enabled());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("jack:pk_receiver:in"), std::string::npos) << messages[0];
}

}  // namespace
}  // namespace pk
