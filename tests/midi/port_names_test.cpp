/*
 * Checks how MIDI ports are named, matched and opened. PortMessage turns a reason into one
 * sentence that begins with the port name. MatchPortName picks an entry from a list of names by
 * part of the name or by a whole client:port. OpenMidiPort handles "none", "file:" paths, and
 * unknown or unreachable JACK ports. StderrOf captures what code writes to file descriptor 2, so
 * tests can require that opening and listing ports print nothing and report faults only through
 * the returned error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "midi/port_finder.h"
#include "midi/port_message.h"
#include "support/fakes.h"

namespace pk::test {
namespace {

TEST(PortMessage, NamesThePortAndEndsInAFullStop) {
  struct Case {
    const char* reason;
    const char* message;
  };
  const Case cases[] = {
      {"the JACK server has stopped", "MIDI port jack:x: the JACK server has stopped."},
      {"JACK server not running?", "MIDI port jack:x: JACK server not running?"},
      {"open failed.\n", "MIDI port jack:x: open failed."},
      {"no such output port (alsa: gone)", "MIDI port jack:x: no such output port (alsa: gone)."},
  };
  // A reason ending in "." or "?" keeps its ending, and a trailing newline is dropped. Any other
  // reason, even one ending in ")", gets a full stop.
  for (const auto& c : cases) EXPECT_EQ(PortMessage("jack:x", c.reason), c.message) << c.reason;
  // An empty reason stays empty rather than becoming a lone full stop.
  EXPECT_EQ(FullSentence(""), "");
}

TEST(MatchPortName, PicksByPartOfTheNameOrClientPort) {
  const std::vector<std::string> names = {
      "Midi Through:Midi Through Port-0 14:0",
      "UM-ONE:UM-ONE MIDI 1 20:0",
      "SB Live:EMU10K1 MPU-401 (UART) 24:0",
      "system:midi_playback_1",
  };
  struct Case {
    const char* pattern;
    std::optional<std::size_t> index;
  };
  // Text patterns match without regard to case, as "um-one" shows. An empty pattern matches no
  // entry rather than the first one.
  const Case cases[] = {
      {"um-one", 1},         {"MPU-401", 2},
      {"20:0", 1},           {"24:0", 2},
      {"4:0", std::nullopt},  // a number must match the whole client:port
      {"midi_playback", 3},  {"nothing", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchPortName(names, c.pattern), c.index) << "pattern \"" << c.pattern << "\"";
  }
  EXPECT_TRUE(IsThroughPort(names[0]));
  EXPECT_FALSE(IsThroughPort(names[1]));
}

TEST(OpenMidiPort, NoneAndFilePorts) {
  FakeClock clock;
  auto none = OpenMidiPort("none", clock);
  // The port "none" opens nothing and is not an error.
  EXPECT_EQ(none.port, nullptr);
  EXPECT_TRUE(none.error.empty());

  const auto path =
      std::filesystem::temp_directory_path() / ("pk_open_" + std::to_string(::getpid()));
  auto file = OpenMidiPort("file:" + path.string(), clock);
  ASSERT_NE(file.port, nullptr) << file.error;
  EXPECT_EQ(file.port->Name(), "file:" + path.string());
  // The port is closed before its file is removed.
  file.port.reset();
  std::filesystem::remove(path);
}

// Runs code with file descriptor 2 sent to a file and returns what was written there.
template <typename F>
std::string StderrOf(F&& code) {
  // Flushed first, so output buffered before the redirect does not end up in the capture file.
  std::fflush(stderr);
  char path[] = "/tmp/pk_stderr_XXXXXX";
  // mkstemp fills in the XXXXXX with a unique name and opens the file, so parallel runs don't
  // share a capture file.
  const int fd = ::mkstemp(path);
  // The real stderr is kept on a duplicate descriptor so it can be put back afterwards.
  const int saved = ::dup(2);
  ::dup2(fd, 2);
  code();
  // Flushed again, so whatever stdio buffered while code ran reaches the file before descriptor 2
  // is restored.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(fd);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  return text.str();
}

TEST(OpenMidiPort, AnUnknownPortGivesOneMessageAndPrintsNothing) {
  FakeClock clock;
  OpenedPort opened;
  const std::string printed =
      StderrOf([&] { opened = OpenMidiPort("jack:pk-no-such-port-xyz", clock); });
  EXPECT_EQ(opened.port, nullptr);
  // The error must be one line that starts with the port name and ends in a full stop.
  EXPECT_TRUE(opened.error.starts_with("MIDI port jack:pk-no-such-port-xyz: ")) << opened.error;
  EXPECT_TRUE(opened.error.ends_with(".")) << opened.error;
  EXPECT_EQ(opened.error.find('\n'), std::string::npos) << opened.error;
  EXPECT_EQ(printed, "");
}

TEST(OpenMidiPort, NoJackServerIsSaidSo) {
  // A server name of its own, which no server runs under.
  const char* before = std::getenv("JACK_DEFAULT_SERVER");
  const std::string saved = before ? before : "";
  ::setenv("JACK_DEFAULT_SERVER", ("pk_none_" + std::to_string(::getpid())).c_str(), 1);
  FakeClock clock;
  OpenedPort opened;
  std::vector<std::string> listed;
  const std::string printed = StderrOf([&] {
    opened = OpenMidiPort("jack:synth", clock);
    listed = ListMidiPorts();
  });
  if (before) {
    ::setenv("JACK_DEFAULT_SERVER", saved.c_str(), 1);
  } else {
    ::unsetenv("JACK_DEFAULT_SERVER");
  }
  EXPECT_EQ(opened.port, nullptr);
  EXPECT_EQ(opened.error,
            "MIDI port jack:synth: no such output port (jack: the JACK server is not running).");
  // With no server, the listing must leave out jack: ports and print nothing.
  for (const auto& line : listed) EXPECT_FALSE(line.starts_with("jack:")) << line;
  EXPECT_EQ(printed, "");
}

TEST(ListMidiPorts, NamesToUseAndNoLibraryNoise) {
  std::vector<std::string> lines;
  const std::string printed = StderrOf([&] { lines = ListMidiPorts(); });
  EXPECT_EQ(printed, "");
  // Whatever ports this machine has, every line starts with the name to use.
  for (const auto& line : lines) {
    EXPECT_TRUE(line.starts_with("alsa:") || line.starts_with("jack:")) << line;
  }
}

}  // namespace
}  // namespace pk::test
