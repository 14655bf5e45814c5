#include "app/midi_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/context.h"
#include "app/first_frame_terminal.h"
#include "support/harness.h"

namespace pk::test {
namespace {

// Ports may come and go while the tests run (a JACK test starts its own server): only the
// form of the listing is checked.
TEST(PrintMidiPorts, OnePortPerLineOrANoteThatThereIsNone) {
  std::ostringstream out, err;
  EXPECT_EQ(PrintMidiPorts(out, err), 0);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.starts_with("alsa:") || line.starts_with("jack:")) << line;
  }
  EXPECT_EQ(err.str(), out.str().empty() ? "No MIDI output ports found.\n" : "");
}

TEST(ConnectMidiOutput, OutputFollowsAddressAndOption) {
  const auto path =
      std::filesystem::temp_directory_path() / ("pk_connect_" + std::to_string(::getpid()));
  const std::string filePort = "file:" + path.string();
  struct Case {
    const char* what;
    int dataPort;
    std::string setting;
    std::optional<std::string> option;
    bool enabled;
    bool message;
  };
  const Case cases[] = {
      {"address 0, no option: off", 0, filePort, std::nullopt, false, false},
      {"address set: the setting's port", 0x330, filePort, std::nullopt, true, false},
      {"option alone turns output on", 0, "", filePort, true, false},
      {"option wins over the setting", 0x330, "file:/dev/pk-missing", filePort, true, false},
      {"option none: off", 0x330, filePort, "none", false, false},
      {"unopenable port: message, off", 0x330, "file:/dev/pk-missing", std::nullopt, false, true},
  };
  for (const auto& c : cases) {
    Harness h;
    h.ctx.settings.dataPort = c.dataPort;
    h.ctx.settings.midiOut = c.setting;
    const std::string message = ConnectMidiOutput(h.ctx, c.option);
    EXPECT_EQ(h.ctx.midi.Enabled(), c.enabled) << c.what;
    EXPECT_EQ(!message.empty(), c.message) << c.what << ": " << message;
    if (c.message) {
      EXPECT_TRUE(message.starts_with("MIDI port file:/dev/pk-missing: ")) << message;
      EXPECT_TRUE(message.ends_with(".")) << message;
    }
    // The foot line follows the output from the start.
    const std::string foot = h.RowTrimmed(25);
    if (c.enabled) {
      EXPECT_EQ(foot, " MIDI output: " + filePort) << c.what;
    } else {
      EXPECT_TRUE(foot.starts_with(" MIDI output off: ")) << c.what << ": " << foot;
    }
    h.ctx.midi.SendHexString("F7");  // the program goes on either way
  }
  std::filesystem::remove(path);
}

// The port opens only after the first screen is on the terminal, which meanwhile says
// that it is connecting; a port that cannot be opened is told then, over the screen.
TEST(ConnectMidiOutputAfterFirstFrame, TheScreenComesFirst) {
  const auto path =
      std::filesystem::temp_directory_path() / ("pk_later_" + std::to_string(::getpid()));
  const std::string filePort = "file:" + path.string();
  struct Case {
    const char* what;
    int dataPort;
    std::optional<std::string> option;
    std::string footFirst;  // on the first screen
    std::string footThen;   // once the port is open
    bool message;
  };
  const Case cases[] = {
      {"a port", 0, filePort, " MIDI output: connecting to " + filePort + "...",
       " MIDI output: " + filePort, false},
      {"a port that is not there", 0x330, "file:/dev/pk-missing",
       " MIDI output: connecting to file:/dev/pk-missing...", " MIDI output off: ", true},
      {"output off", 0, std::nullopt, " MIDI output off: ", " MIDI output off: ", false},
      {"output none", 0x330, "None", " MIDI output off: ", " MIDI output off: ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessTerminal inner;
    FirstFrameTerminal terminal(inner);
    FakeClock clock;
    FakeRunner runner;
    Context ctx{terminal, clock, runner};
    inner.view = &ctx.screen;
    ctx.settings.dataPort = c.dataPort;
    inner.keys = {key::kEsc};  // for a message
    ConnectMidiOutputAfterFirstFrame(ctx, terminal, c.option);
    EXPECT_FALSE(ctx.midi.Enabled());
    EXPECT_EQ(inner.presents, 0);
    EXPECT_TRUE((" " + ctx.foot.Text()).starts_with(c.footFirst)) << ctx.foot.Text();

    terminal.Present();
    // The frame shown before the work; a message window shows later ones.
    std::string shownFoot;
    for (int column = 0; column < kScreenColumns; ++column) {
      shownFoot += static_cast<char>(
          inner.shown[static_cast<std::size_t>((kScreenRows - 1) * kScreenColumns + column)]
              .character);
    }
    if (!c.message) {
      EXPECT_TRUE(shownFoot.starts_with(c.footFirst)) << shownFoot;
    }
    const std::string foot = ctx.foot.Text();
    EXPECT_TRUE((" " + foot).starts_with(c.footThen)) << foot;
    EXPECT_EQ(inner.keys.empty(), c.message) << "a message waits for a key";
    // The work runs once.
    const bool enabled = ctx.midi.Enabled();
    ctx.midi.Attach(nullptr, 0);
    terminal.Present();
    EXPECT_FALSE(ctx.midi.Enabled());
    EXPECT_EQ(enabled, c.footThen.starts_with(" MIDI output: ") && !c.message);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace pk::test
