#include "config/settings_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "support/temp_dir.h"

namespace pk {

void PrintTo(const Settings& s, std::ostream* out) {
  *out << "{dir '" << s.programDirectory << "' offset " << s.colourOffset << " ports " << std::hex
       << s.dataPort << "/" << s.commandPort << "/" << s.statusPort << std::dec << " mixer '"
       << s.mixerCommand << "' player '" << s.playerCommand << "' alt '" << s.altMidArgument
       << "' mid '" << s.midDirectory << "' pbk '" << s.bankDirectory << "' out '" << s.midiOut
       << "'}";
}

namespace {

using test::ScopedEnv;
using test::TempDir;

// Settings of a file that exists and has no line for anything.
Settings Normal() {
  Settings s;
  s.colourOffset = 0;
  return s;
}

Settings WithPort(int port) {
  Settings s = Normal();
  s.dataPort = port;
  s.commandPort = port + 1;
  s.statusPort = port + 1;
  return s;
}

template <typename Change>
Settings NormalWith(Change change) {
  Settings s = Normal();
  change(s);
  return s;
}

struct TextCase {
  const char* text;
  Settings expected;
};

TEST(ParseSettingsText, ReadsEveryLineOnItsOwn) {
  const TextCase cases[] = {
      // Missing or empty file: bright colours, nothing configured.
      {"", Settings{}},
      // A file without a Video line gives normal colours.
      {"Address = 330\r\n", WithPort(0x330)},
      {"\r\n", Normal()},
      {"Video = Normal\r\n", Normal()},
      {"Video = Bright\r\n", Settings{}},
      // Only a capital N makes the colours normal.
      {"Video = normal\r\n", Settings{}},
      {"Video=NORMAL", Normal()},
      {"Address = 0\r\n", WithPort(0)},
      {"Address = 300", WithPort(0x300)},
      {"Address=2a0", WithPort(0x2A0)},
      {"Address = 330   \r\n", WithPort(0x330)},
      // The port is read from the last three characters of the value.
      {"Address = 10330", WithPort(0x330)},
      {"Address = 0x330", WithPort(0x330)},
      {"Address = 33G", WithPort(0x33)},
      {"Address = xyz", WithPort(0)},
      {"Address =", WithPort(0)},
      {"Address = =30", WithPort(0)},
      {"Mixer = alsamixer\r\n", NormalWith([](Settings& s) { s.mixerCommand = "alsamixer"; })},
      // Any spacing around "=" gives the same value, with no character lost.
      {"Mixer=alsamixer", NormalWith([](Settings& s) { s.mixerCommand = "alsamixer"; })},
      {"  Mixer   =   alsamixer -c 1 \t\r\n",
       NormalWith([](Settings& s) { s.mixerCommand = "alsamixer -c 1"; })},
      {"PlayMidi = aplaymidi -p 128:0",
       NormalWith([](Settings& s) { s.playerCommand = "aplaymidi -p 128:0"; })},
      {"AltMid = /home/me/My Songs/bach",
       NormalWith([](Settings& s) { s.altMidArgument = "/home/me/My Songs/bach"; })},
      // Only the first "=" separates key and value.
      {"AltMid = /tmp/a=b", NormalWith([](Settings& s) { s.altMidArgument = "/tmp/a=b"; })},
      // A key elsewhere in a line does not count: this path must not set the colours.
      {"MID Directory = /home/me/Videos/midi\r\n",
       NormalWith([](Settings& s) { s.midDirectory = "/home/me/Videos/midi/"; })},
      {"PBK Directory = /home/me/banks/",
       NormalWith([](Settings& s) { s.bankDirectory = "/home/me/banks/"; })},
      {"MID Directory =   \r\n", Normal()},
      {"MIDI Out = alsa:USB MIDI Interface",
       NormalWith([](Settings& s) { s.midiOut = "alsa:USB MIDI Interface"; })},
      // Unknown lines and keys in other case are ignored.
      {"# Video = Bright\nvideo = Bright\nmixer = x\n", Normal()},
      {"Mixer", Normal()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSettingsText(c.text), c.expected) << "text: \"" << c.text << "\"";
  }
}

TEST(ParseSettingsText, ReadsAWholeFileWithLaterLinesWinning) {
  const char* text =
      "Video = Bright\r\n"
      "Address = 330\r\n"
      "Mixer = alsamixer\r\n"
      "PlayMidi = aplaymidi\n"  // LF alone
      "AltMid = /home/me/bach\r\n"
      "MID Directory = /home/me/midi\r\n"
      "PBK Directory = /home/me/banks\r\n"
      "Video = Normal\r\n"
      "Address = 300\r\n"
      "MIDI Out = file:/tmp/out.syx";  // no line end at all
  Settings base;
  base.programDirectory = "/opt/pk/";
  const Settings s = ParseSettingsText(text, base);
  Settings expected = WithPort(0x300);
  expected.programDirectory = "/opt/pk/";
  expected.mixerCommand = "alsamixer";
  expected.playerCommand = "aplaymidi";
  expected.altMidArgument = "/home/me/bach";
  expected.midDirectory = "/home/me/midi/";
  expected.bankDirectory = "/home/me/banks/";
  expected.midiOut = "file:/tmp/out.syx";
  EXPECT_EQ(s, expected);
}

struct DirectoryCase {
  const char* what;
  ProgramDirectoryInputs inputs;
  const char* expected;
};

TEST(ChooseProgramDirectory, OptionThenConfigHome) {
  const DirectoryCase cases[] = {
      {"option", {"/srv/pk", "", "/cfg", "/home/me"}, "/srv/pk/"},
      {"option ending in slash", {"/srv/pk/", "", "", "/home/me"}, "/srv/pk/"},
      {"relative option kept", {"banks", "", "", "/home/me"}, "banks/"},
      {"XDG_CONFIG_HOME", {"", "", "/cfg", "/home/me"}, "/cfg/patchkeeper/"},
      {"XDG_CONFIG_HOME with slash", {"", "", "/cfg/", "/home/me"}, "/cfg/patchkeeper/"},
      {"relative XDG_CONFIG_HOME ignored",
       {"", "", "cfg", "/home/me"},
       "/home/me/.config/patchkeeper/"},
      {"HOME", {"", "", "", "/home/me"}, "/home/me/.config/patchkeeper/"},
      {"no settings beside the program",
       {"", "/nonexistent-pk-dir/pkeeper", "", "/home/me"},
       "/home/me/.config/patchkeeper/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseProgramDirectory(c.inputs), c.expected) << c.what;
  }
}

TEST(ChooseProgramDirectory, PortableInstallWhenSettingsLieBesideTheProgram) {
  TempDir dir;
  const std::string executable = dir / "bin/pkeeper";
  dir.Write("bin/pkeeper", "");
  EXPECT_EQ(ChooseProgramDirectory({"", executable, "/cfg", "/home/me"}), "/cfg/patchkeeper/");
  dir.Write("bin/PKEEPER.CFG", "Video = Normal\r\n");
  EXPECT_EQ(ChooseProgramDirectory({"", executable, "/cfg", "/home/me"}), dir / "bin/");
  // The option still wins.
  EXPECT_EQ(ChooseProgramDirectory({"/srv", executable, "/cfg", "/home/me"}), "/srv/");
}

TEST(ReadSettings, ReadsTheFileOfTheChosenDirectory) {
  TempDir dir;
  dir.Write("conf/PKEEPER.CFG", "Video = Normal\r\nAddress = 330\r\n");
  for (const std::string& option : {dir / "conf", dir / "conf/"}) {
    const Settings s = ReadSettings(option, "");
    EXPECT_EQ(s.programDirectory, dir / "conf/");
    EXPECT_EQ(s.colourOffset, 0);
    EXPECT_EQ(s.dataPort, 0x330);
  }
}

TEST(ReadSettings, FindsTheFileUnderTheConfigHome) {
  TempDir dir;
  dir.Write("xdg/patchkeeper/PKEEPER.CFG", "Mixer = alsamixer\n");
  dir.Write("home/.config/patchkeeper/PKEEPER.CFG", "PlayMidi = aplaymidi\n");
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", dir / "xdg");
    const Settings s = ReadSettings("", "");
    EXPECT_EQ(s.programDirectory, dir / "xdg/patchkeeper/");
    EXPECT_EQ(s.mixerCommand, "alsamixer");
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", dir / "home");
    const Settings s = ReadSettings("", "");
    EXPECT_EQ(s.programDirectory, dir / "home/.config/patchkeeper/");
    EXPECT_EQ(s.playerCommand, "aplaymidi");
  }
}

TEST(ReadSettings, MissingFileGivesDefaultsAndIsNotCreated) {
  TempDir dir;
  Settings expected;
  expected.programDirectory = dir.Path();
  EXPECT_EQ(ReadSettings(dir.Path(), ""), expected);
  EXPECT_FALSE(std::filesystem::exists(dir / "PKEEPER.CFG"));
}

TEST(ReadSettings, EmptyFileIsDeletedAndDefaultsApply) {
  TempDir dir;
  const std::string file = dir.Write("PKEEPER.CFG", "");
  const Settings s = ReadSettings(dir.Path(), "");
  EXPECT_EQ(s.colourOffset, 8);
  EXPECT_EQ(s.dataPort, 0);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace pk
