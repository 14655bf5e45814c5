#include "app/midi_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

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

}  // namespace
}  // namespace pk::test
