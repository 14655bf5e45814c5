#include "app/configure_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings_reader.h"
#include "platform/keys.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace pk::test {
namespace {

using namespace key;

// A program directory with a settings file, and the directories and files the form's
// checks look for.
class ConfigureTest : public ::testing::Test {
 protected:
  ConfigureTest() {
    dir.Write("banks/A.PBK", "x");
    dir.Write("mid/x.mid", "x");
    dir.Write("bach.MID", "x");
    Settings& s = h.ctx.settings;
    s.programDirectory = dir / "cfg/";
    s.colourOffset = 8;
    s.dataPort = 0x330;
    s.commandPort = s.statusPort = 0x331;
    s.mixerCommand = "/bin/sh";
    s.playerCommand = "/bin/sh -c true";
    s.altMidArgument = dir / "bach";
    s.midDirectory = dir / "mid/";
    s.bankDirectory = dir / "banks/";
    s.midiOut = "alsa:20:0";
    ports.list = [] { return std::vector<std::string>{"alsa:20:0  Synth", "alsa:24:0  Board"}; };
    inputs.list = [] {
      return std::vector<std::string>{"alsa:Keys:Keys MIDI 1 28:0", "jack:mod:out"};
    };
    ports.open = [this](const std::string& name, Clock&) {
      opened.push_back(name);
      return OpenedPort{std::make_unique<CapturePort>(h.midiLog), ""};
    };
  }

  // Runs the screen on the keys; true when it ended before they ran out.
  bool Run(std::initializer_list<Key> keys) {
    h.Keys(keys);
    return h.RunCode([&] { ConfigureScreen(h.ctx, ports, inputs); });
  }
  std::string SettingsFile() const { return ReadAll(dir / "cfg/PKEEPER.CFG").value_or("(none)"); }

  TempDir dir;
  Harness h;
  MidiPortAccess ports;
  MidiInputAccess inputs;
  std::vector<std::string> opened;
};

TEST_F(ConfigureTest, AnythingButYesAtTheFirstQuestionLeavesWithoutTheForm) {
  const std::vector<std::vector<Key>> answers = {
      {Typed('n'), kEnter}, {Typed('N'), kEnter}, {kEnter}, {kEsc}, {Typed('y'), kEsc}};
  for (const auto& answer : answers) {
    Harness fresh;
    fresh.ctx.settings = h.ctx.settings;
    const Settings before = fresh.ctx.settings;
    const Grid screen = fresh.ctx.screen.Cells();
    for (const Key k : answer) fresh.terminal.keys.push_back(k);
    // The key after the answer would only be read by the form.
    fresh.terminal.keys.push_back(kF10);
    EXPECT_TRUE(fresh.RunCode([&] { ConfigureScreen(fresh.ctx, ports); }));
    EXPECT_EQ(fresh.terminal.keys.size(), 1u) << answer.size();
    EXPECT_EQ(fresh.ctx.settings, before);
    EXPECT_EQ(fresh.ctx.screen.Cells(), screen) << "the screen comes back";
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "cfg"));
}

TEST_F(ConfigureTest, UpFromVideoReachesTheBankDirectoryAndDownThereComesBack) {
  // Only in the Video field does a typed N count; in Address it is refused.
  ASSERT_TRUE(Run({Typed('y'), kEnter, kUp, kDown, Typed('n'), kF10}));
  EXPECT_EQ(h.ctx.settings.colourOffset, 0);
  EXPECT_NE(SettingsFile().find("Video = Normal\r\n"), std::string::npos);
}

TEST_F(ConfigureTest, TheVideoLetterCountsInEitherCase) {
  struct Case {
    char typed;
    int offsetBefore;
    int offsetAfter;
    std::string_view line;
  };
  constexpr Case kCases[] = {{'b', 0, 8, "Video = Bright\r\n"},
                             {'B', 0, 8, "Video = Bright\r\n"},
                             {'n', 8, 0, "Video = Normal\r\n"}};
  for (const Case& c : kCases) {
    h.ctx.settings.colourOffset = h.ctx.screen.colours.offset = c.offsetBefore;
    ASSERT_TRUE(Run({Typed('y'), kEnter, Typed(c.typed), kF10})) << c.typed;
    EXPECT_EQ(h.ctx.settings.colourOffset, c.offsetAfter) << c.typed;
    EXPECT_NE(SettingsFile().find(c.line), std::string::npos) << c.typed << SettingsFile();
  }
}

TEST_F(ConfigureTest, F10InVideoWritesTheOtherSettingsBackAndKeepsForeignLines) {
  dir.Write("cfg/PKEEPER.CFG", "# my notes\nVideo = Bright\nChannel File = CHANNELS.CFG\n");
  const Settings before = h.ctx.settings;
  ASSERT_TRUE(Run({Typed('y'), kEnter, Typed('N'), kF10}));
  EXPECT_EQ(SettingsFile(),
            "# my notes\nVideo = Normal\nChannel File = CHANNELS.CFG\nAddress = 330\n"
            "MIDI Out = alsa:20:0\nMixer = /bin/sh\nPlayMidi = /bin/sh -c true\n"
            "AltMid = " +
                dir / "bach" + "\nMID Directory = " + dir / "mid" +
                "\nPBK Directory = " + dir / "banks" + "\n");
  Settings expected = before;
  expected.colourOffset = 0;
  EXPECT_EQ(h.ctx.settings, expected);
  EXPECT_EQ(h.ctx.screen.colours.offset, 0);
  EXPECT_TRUE(opened.empty()) << "same port: no reconnection";
  EXPECT_EQ(h.ctx.foot.Text(), "Settings saved in " + dir / "cfg/PKEEPER.CFG");
}

TEST_F(ConfigureTest, ATypedPathKeepsItsCaseAndInnerBlanks) {
  dir.Write("My BankS/b.pbk", "x");
  h.Keys({Typed('y'), kEnter, kUp, kCtrlHome});
  h.Type(dir / "My BankS/ ");
  ASSERT_TRUE(Run({kF10}));
  EXPECT_NE(SettingsFile().find("\r\nPBK Directory = " + dir / "My BankS" + "\r\n"),
            std::string::npos)
      << SettingsFile();
  EXPECT_EQ(h.ctx.settings.bankDirectory, dir / "My BankS/");
}

TEST_F(ConfigureTest, AWrongPathShowsUhOhBeforeSavingAndBlankIsAccepted) {
  const std::string wrong = dir / "nothing-here";
  const auto runTo = [&](Harness& run, std::initializer_list<Key> after) {
    run.ctx.settings = h.ctx.settings;
    run.Keys({Typed('y'), kEnter, kUp, kCtrlHome});
    run.Type(wrong);
    run.Keys({kF10});
    run.Keys(after);
    return run.RunCode([&] { ConfigureScreen(run.ctx, ports); });
  };
  // Stopped at the window's key wait: nothing written yet.
  Harness atWindow;
  EXPECT_FALSE(runTo(atWindow, {}));
  EXPECT_NE(atWindow.Row(2).find("[Uh-Oh!]"), std::string::npos) << atWindow.Dump();
  EXPECT_EQ(atWindow.Text(3, 21, 43), "I can't find ANY files under the directory:");
  EXPECT_EQ(atWindow.Text(4, 21, static_cast<int>(wrong.size()) + 1), wrong + "/");
  EXPECT_EQ(atWindow.Text(5, 21, 42), "Please re-enter or leave this field blank.");
  EXPECT_FALSE(std::filesystem::exists(dir / "cfg/PKEEPER.CFG"));

  // After a key the field runs again showing what was typed, to be mended.
  Harness again;
  EXPECT_FALSE(runTo(again, {Typed('x')}));
  EXPECT_EQ(again.Text(19, 40, 32), (wrong + std::string(32, ' ')).substr(0, 32));

  // Blanked, the field is accepted and the save goes through without the line.
  Harness blanked;
  EXPECT_TRUE(runTo(blanked, {Typed('x'), kCtrlHome, kF10}));
  EXPECT_EQ(SettingsFile().find("PBK Directory"), std::string::npos) << SettingsFile();
  EXPECT_EQ(blanked.ctx.settings.bankDirectory, "");
}

TEST_F(ConfigureTest, ABlankAlternateFileWritesNoAltMidLine) {
  ASSERT_TRUE(Run({Typed('y'), kEnter, kUp, kUp, kUp, kCtrlHome, kF10}));
  EXPECT_EQ(SettingsFile().find("AltMid"), std::string::npos) << SettingsFile();
  EXPECT_EQ(h.ctx.settings.altMidArgument, "");
  EXPECT_NE(SettingsFile().find("MID Directory = "), std::string::npos);
}

TEST_F(ConfigureTest, AFailedSaveShowsWhyAndChangesNothing) {
  dir.Write("cfg", "a file where the directory should be");
  const Settings before = h.ctx.settings;
  const int colours = h.ctx.screen.colours.offset;
  h.Keys({Typed('y'), kEnter, Typed('N'), kF10});
  EXPECT_FALSE(h.RunCode([&] { ConfigureScreen(h.ctx, ports); }));
  EXPECT_NE(h.Dump().find("Cannot save " + dir / "cfg/PKEEPER.CFG"), std::string::npos) << h.Dump();
  // The key closes the message; the form is still there to leave.
  ASSERT_TRUE(Run({Typed('x'), kEsc}));
  EXPECT_EQ(h.ctx.settings, before);
  EXPECT_EQ(h.ctx.screen.colours.offset, colours);
  EXPECT_EQ(h.ctx.foot.Text().find("saved"), std::string::npos);
}

TEST_F(ConfigureTest, AChosenPortIsSavedAndOutputGoesThereAtOnce) {
  // Video, Address, MIDI Out: the list holds none, then the two ports.
  ASSERT_TRUE(Run({Typed('y'), kEnter, kDown, kDown, kEnter, kDown, kDown, kEnter, kF10}));
  EXPECT_NE(SettingsFile().find("\r\nMIDI Out = alsa:24:0\r\n"), std::string::npos)
      << SettingsFile();
  EXPECT_EQ(h.ctx.settings.midiOut, "alsa:24:0");
  EXPECT_EQ(opened, std::vector<std::string>{"alsa:24:0"});
  ASSERT_TRUE(h.ctx.midi.Enabled());
  EXPECT_EQ(h.midiLog->resets, 1) << "the new port is reset at once";
  h.ctx.midi.SendHexString("C000");
  EXPECT_EQ(h.MidiBytes(), (std::vector<std::uint8_t>{0xC0, 0x00}));
  // Under the notice of the save, which goes with the next key.
  h.ctx.foot.DropNotice();
  EXPECT_EQ(h.RowTrimmed(25), " MIDI output: capture");
}

// The input port is picked from the input ports, saved as "MIDI In", shown again when
// the settings are read back, and "none" takes it away. It wins over --midi-in from then.
TEST_F(ConfigureTest, TheInputPortIsPickedSavedAndReadBack) {
  h.ctx.midiInOption = "jack:from-the-command-line";
  // Video, Address, MIDI Out, Mixer, Pause, Player, MIDI In: none, then the two ports.
  ASSERT_TRUE(Run({Typed('y'), kEnter, kDown, kDown, kDown, kDown, kDown, kDown, kEnter, kDown,
                   kDown, kEnter, kF10}));
  EXPECT_NE(SettingsFile().find("\r\nMIDI In = jack:mod:out\r\n"), std::string::npos)
      << SettingsFile();
  EXPECT_EQ(h.ctx.settings.midiIn, "jack:mod:out");
  EXPECT_EQ(h.ctx.midiInOption, std::nullopt);
  EXPECT_TRUE(opened.empty()) << "output stays as it was";

  // Read back from the file, the field shows it; none there writes no line.
  const Settings readBack = ReadSettings(dir / "cfg", "").settings;
  EXPECT_EQ(readBack.midiIn, "jack:mod:out");
  const std::initializer_list<Key> toTheField = {Typed('y'), kEnter, kDown, kDown,
                                                 kDown,      kDown,  kDown, kDown};
  Harness shown;
  shown.ctx.settings = readBack;
  shown.Keys(toTheField);
  EXPECT_FALSE(shown.RunCode([&] { ConfigureScreen(shown.ctx, ports, inputs); }));
  EXPECT_EQ(shown.Text(14, 39, 13), "jack:mod:out ") << shown.Dump();
  Harness cleared;
  cleared.ctx.settings = readBack;
  cleared.Keys(toTheField);
  cleared.Keys({kEnter, kEnter, kF10});
  ASSERT_TRUE(cleared.RunCode([&] { ConfigureScreen(cleared.ctx, ports, inputs); }));
  EXPECT_EQ(SettingsFile().find("MIDI In"), std::string::npos) << SettingsFile();
  EXPECT_EQ(cleared.ctx.settings.midiIn, "");
}

TEST_F(ConfigureTest, AddressZeroTurnsOutputOffAndPassingByKeepsIt) {
  struct Case {
    const char* what;
    int dataPort;
    std::vector<Key> keys;  // in the Address field
    std::string line;
    int savedPort;
  };
  const Case cases[] = {
      {"0 typed", 0x330, {kCtrlHome, Typed('0'), kF10}, "Address = 0", 0},
      {"a hand-edited 1 passed by", 0x1, {kDown, kF10}, "Address = 1", 1},
  };
  for (const auto& c : cases) {
    TempDir cfg;
    Harness run;
    run.ctx.settings = h.ctx.settings;
    run.ctx.settings.programDirectory = cfg.Path();
    run.ctx.settings.dataPort = c.dataPort;
    run.EnableMidi();
    run.ctx.settings.dataPort = c.dataPort;
    run.Keys({Typed('y'), kEnter, kDown});
    for (const Key k : c.keys) run.terminal.keys.push_back(k);
    ASSERT_TRUE(run.RunCode([&] { ConfigureScreen(run.ctx, ports); })) << c.what;
    const std::string file = ReadAll(cfg / "PKEEPER.CFG").value_or("");
    EXPECT_NE(file.find("\r\n" + c.line + "\r\n"), std::string::npos) << c.what << file;
    EXPECT_EQ(run.ctx.settings.dataPort, c.savedPort) << c.what;
    EXPECT_EQ(run.ctx.midi.Enabled(), c.savedPort != 0) << c.what;
  }
}

TEST_F(ConfigureTest, TheFormShowsEachPromptWithItsValueInPlace) {
  struct Line {
    int row;
    const char* prompt;
    int valueColumn;
    std::string value;  // as the field shows it once it has been left
  };
  const Line lines[] = {
      {7, "Video Mode --- (B)right or (N)ormal", 46, "B"},
      {9, "SoundBlaster 16 MidiPort Address", 43, "330"},
      {10, "MIDI Out (Enter: pick a port)", 40, "alsa:20:0"},
      {11, "Mixer program path", 29, "/bin/sh"},
      {12, "Pause after each dump sent (ms)", 42, "0"},
      {13, "MIDI file player path", 32, "/bin/sh -c true"},
      {14, "MIDI In (Enter: pick a port)", 39, "none"},
      {15, "Alternate (F2) MIDI file", 35, dir / "bach.MID"},
      {17, "Directory of other MID files", 39, dir / "mid/"},
      {19, "Directory of .PBK patch files", 40, dir / "banks/"},
  };
  // Down through every field to the last one, which is still being edited.
  EXPECT_FALSE(
      Run({Typed('y'), kEnter, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown}));
  EXPECT_EQ(h.Text(5, 8, 39), "╒[** Hit F10 to SAVE / ESC to Abort **]") << h.Dump();
  for (const Line& line : lines) {
    const auto promptWidth = static_cast<int>(std::string_view(line.prompt).size());
    EXPECT_EQ(h.Text(line.row, 10, promptWidth + 1), std::string(line.prompt) + " ") << line.row;
    EXPECT_EQ(h.Text(line.row, line.valueColumn, static_cast<int>(line.value.size()) + 1),
              line.value + " ")
        << h.Dump();
  }
}

// Empty settings: the form suggests the alternate file and the MIDI directory only where
// they exist, so that F10 is never refused over a value the user did not type; the bank
// directory stays blank, the current directory.
// Typed, the pause is saved without leading zeros; 0 writes no line.
TEST_F(ConfigureTest, TheDumpGapIsSavedAndUsedAtOnce) {
  const std::pair<const char*, int> cases[] = {{"0050", 50}, {"0", 0}};
  for (const auto& [typed, gap] : cases) {
    Harness form;
    form.ctx.settings = h.ctx.settings;
    form.Keys({Typed('y'), kEnter, kDown, kDown, kDown, kDown, kCtrlHome});
    form.Type(typed);
    form.Keys({kF10});
    EXPECT_TRUE(form.RunCode([&] { ConfigureScreen(form.ctx, ports); })) << form.Dump();
    EXPECT_EQ(form.ctx.settings.dumpGapMs, gap) << typed;
    EXPECT_EQ(SettingsFile().find("Dump Gap = 50") != std::string::npos, gap == 50)
        << SettingsFile();
  }
}

TEST_F(ConfigureTest, SuggestionsThatDoNotExistStartBlank) {
  struct Case {
    const char* what;
    bool homeHasMidi;
  };
  const Case cases[] = {{"fresh home", false}, {"home with ~/midi/bach.mid", true}};
  for (const auto& c : cases) {
    TempDir home;
    if (c.homeHasMidi) home.Write("midi/bach.mid", "x");
    const std::string homePath = home.Path().substr(0, home.Path().size() - 1);
    const ScopedEnv homeVariable("HOME", homePath);
    // Down through every field, each checked as it is left, to the bank directory.
    const auto run = [&](Harness& form, std::initializer_list<Key> after) {
      form.ctx.settings.programDirectory = dir / "cfg/";
      form.ctx.settings.playerCommand = "/bin/sh";
      form.Keys(
          {Typed('y'), kEnter, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown});
      form.Keys(after);
      return form.RunCode([&] { ConfigureScreen(form.ctx, ports); });
    };
    Harness shown;
    EXPECT_FALSE(run(shown, {})) << c.what;
    if (!c.homeHasMidi) {
      EXPECT_EQ(shown.Text(15, 35, 16), std::string(16, ' '));
      EXPECT_EQ(shown.Text(17, 39, 8), std::string(8, ' '));
    }
    EXPECT_EQ(shown.Text(19, 40, 14), std::string(14, ' ')) << c.what;

    Harness saved;
    EXPECT_TRUE(run(saved, {kF10})) << saved.Dump();
    EXPECT_EQ(SettingsFile().find("PBK Directory"), std::string::npos) << c.what;
    EXPECT_EQ(saved.ctx.settings.altMidArgument,
              c.homeHasMidi ? homePath + "/midi/bach" : std::string{})
        << c.what;
    EXPECT_EQ(saved.ctx.settings.midDirectory, c.homeHasMidi ? homePath + "/midi/" : std::string{})
        << c.what;
  }
}

TEST_F(ConfigureTest, APathLongerThanItsFieldIsShownScrolledAndSavedWhole) {
  const std::string deep = dir / "a directory name long enough/to pass the field's width/banks";
  dir.Write(deep.substr(dir.Path().size()) + "/c.pbk", "x");
  h.ctx.settings.bankDirectory = deep + "/";
  // End shows the tail of the path in the field's 32 columns, nothing past them.
  EXPECT_FALSE(Run({Typed('y'), kEnter, kUp, kEnd}));
  EXPECT_EQ(h.Text(19, 40, 32), (deep + "/").substr(deep.size() + 1 - 31) + " ");
  EXPECT_EQ(h.Text(19, 72, 1), " ");
  Harness saved;
  saved.ctx.settings = h.ctx.settings;
  saved.Keys({Typed('y'), kEnter, kUp, kEnd, kF10});
  ASSERT_TRUE(saved.RunCode([&] { ConfigureScreen(saved.ctx, ports); }));
  EXPECT_NE(SettingsFile().find("PBK Directory = " + deep + "\r\n"), std::string::npos)
      << SettingsFile();
  EXPECT_EQ(saved.ctx.settings.bankDirectory, deep + "/");
}

}  // namespace
}  // namespace pk::test
