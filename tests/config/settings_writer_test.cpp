/*
 * Tests SettingsFileText, which merges a form's ConfigValues into the old PKEEPER.CFG text, and
 * WriteSettingsFile, which writes that merge into a directory. Every merged text is parsed back
 * with ParseSettingsText and mapped through ConfigValuesOf to prove the form's values survive. The
 * write tests cover creating directories, replacing a file while keeping foreign lines, and
 * failures that must leave the old file untouched with an error of fixed form.
 */
#include "config/settings_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "config/settings_reader.h"
#include "support/temp_dir.h"

namespace pk::test {
namespace {

// Video "N" reads back as offset 0 and address "330" as port 0x330. Fields left empty, such as the
// AltMid argument, are the unset ones that the merge drops from the file.
ConfigValues Values() {
  ConfigValues values;
  values.video = "N";
  values.address = "330";
  values.player = "aplaymidi -p 20:0";
  values.bankDirectory = "/home/me/My Banks";
  values.midiOut = "alsa:20:0";
  return values;
}

TEST(SettingsFileText, WritesTheFormsLinesAndKeepsEveryOtherLineInItsPlace) {
  struct Case {
    const char* what;
    std::string_view old;
    std::string_view expected;
  };
  // As these cases pin it, a new text uses CR LF and the fixed order Video, Address, MIDI Out,
  // PlayMidi, PBK Directory. An old text keeps its line endings, its first line of an owned key is
  // replaced in place, and later duplicates and unset keys go. Set keys not yet present are
  // appended. In the BOM case, the line with the mark is not an owned key and stays; a second mark
  // is prepended so reading skips only the first.
  const Case cases[] = {
      {"new file: CR LF, set values only", "",
       "Video = Normal\r\nAddress = 330\r\nMIDI Out = alsa:20:0\r\n"
       "PlayMidi = aplaymidi -p 20:0\r\nPBK Directory = /home/me/My Banks\r\n"},
      {"foreign lines kept, owned ones replaced in place, unset ones dropped",
       "# mine\nVideo = Bright\nChannels = 16\nAltMid = /x/bach\nPBK Directory = /old\n"
       "Colour Scheme = 3\n",
       "# mine\nVideo = Normal\nChannels = 16\nPBK Directory = /home/me/My Banks\n"
       "Colour Scheme = 3\nAddress = 330\nMIDI Out = alsa:20:0\nPlayMidi = aplaymidi -p 20:0\n"},
      {"repeated keys: the first replaced, the rest dropped; no final newline",
       "Address = 300\r\nX\r\nAddress = 0",
       "Address = 330\r\nX\r\nVideo = Normal\r\nMIDI Out = alsa:20:0\r\n"
       "PlayMidi = aplaymidi -p 20:0\r\nPBK Directory = /home/me/My Banks\r\n"},
      {"a kept last line cut after its CR gets one whole ending", "Video = Bright\r\nX\r",
       "Video = Normal\r\nX\r\nAddress = 330\r\nMIDI Out = alsa:20:0\r\n"
       "PlayMidi = aplaymidi -p 20:0\r\nPBK Directory = /home/me/My Banks\r\n"},
      {"a kept line that begins with a byte-order mark and comes first keeps it as text",
       "Mixer = x\n\xEF\xBB\xBF"
       "AltMid = /x/bach\n",
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "AltMid = /x/bach\nVideo = Normal\nAddress = 330\n"
       "MIDI Out = alsa:20:0\nPlayMidi = aplaymidi -p 20:0\nPBK Directory = /home/me/My Banks\n"},
      {"the random seed, which the form does not show, is kept where it stands",
       "Random Seed = 42\nVideo = Bright\n",
       "Random Seed = 42\nVideo = Normal\nAddress = 330\nMIDI Out = alsa:20:0\n"
       "PlayMidi = aplaymidi -p 20:0\nPBK Directory = /home/me/My Banks\n"},
  };
  for (const auto& c : cases) {
    const std::string text = SettingsFileText(c.old, Values());
    EXPECT_EQ(text, c.expected) << c.what;
    // Read back, the file gives what the form saved.
    const Settings read = ParseSettingsText(text);
    EXPECT_EQ(read.colourOffset, 0) << c.what;
    EXPECT_EQ(read.dataPort, 0x330) << c.what;
    EXPECT_EQ(read.bankDirectory, "/home/me/My Banks/") << c.what;
    EXPECT_EQ(read.altMidArgument, "") << c.what;
    // Equality with Values() shows that the saved text reads back as exactly the form that
    // produced it.
    EXPECT_EQ(ConfigValuesOf(read), Values()) << c.what;
  }
}

TEST(SettingsFileText, TheInputPortIsWrittenAfterTheOutputPortAndReadBack) {
  ConfigValues values = Values();
  values.midiIn = "jack:module:out";
  // An existing MIDI In line is replaced where it stands. In a new text it follows MIDI Out
  // directly.
  const std::string text = SettingsFileText("MIDI In = alsa:24:0\nVideo = Bright\n", values);
  EXPECT_EQ(text,
            "MIDI In = jack:module:out\nVideo = Normal\nAddress = 330\nMIDI Out = alsa:20:0\n"
            "PlayMidi = aplaymidi -p 20:0\nPBK Directory = /home/me/My Banks\n");
  EXPECT_TRUE(
      SettingsFileText("", values).find("MIDI Out = alsa:20:0\r\nMIDI In = jack:module:out\r\n") !=
      std::string::npos);
  EXPECT_EQ(ParseSettingsText(text).midiIn, "jack:module:out");
  EXPECT_EQ(ConfigValuesOf(ParseSettingsText(text)), values);
}

TEST(SettingsFileText, AnEmptyAddressTurnsOutputOff) {
  ConfigValues values = Values();
  values.address = "";
  // An empty address still reads back as data port 0, which the test name calls output off.
  EXPECT_EQ(ParseSettingsText(SettingsFileText("", values)).dataPort, 0);
}

TEST(WriteSettingsFile, CreatesTheDirectoryAndReplacesTheFile) {
  TempDir dir;
  const std::string directory = dir / "new/patchkeeper/";
  std::string text, error;
  // Parent directories are created. text receives what was written, which the file must match byte
  // for byte.
  ASSERT_TRUE(WriteSettingsFile(directory, Values(), text, error)) << error;
  EXPECT_EQ(ReadAll(directory + "PKEEPER.CFG"), text);

  dir.Write("new/patchkeeper/PKEEPER.CFG", "# keep me\nVideo = Bright\n");
  ASSERT_TRUE(WriteSettingsFile(directory, Values(), text, error)) << error;
  // The second save keeps the foreign comment line first and replaces Video in place.
  EXPECT_TRUE(ReadAll(directory + "PKEEPER.CFG")->starts_with("# keep me\nVideo = Normal\n"));
}

TEST(WriteSettingsFile, AFailureLeavesTheOldFileAndSaysWhy) {
  TempDir dir;
  const std::string old = "Video = Bright\n";
  dir.Write("ro/PKEEPER.CFG", old);
  dir.Write("file", "x");
  std::filesystem::create_directories(dir / "cfg-is-a-dir/PKEEPER.CFG");
  struct Case {
    const char* what;
    std::string directory;
    bool needsNonRoot;
  };
  const Case cases[] = {
      {"directory cannot be made", dir / "file/sub/", false},
      {"settings file cannot be read", dir / "cfg-is-a-dir/", false},
      {"directory not writable", dir / "ro/", true},
  };
  // The mode is changed after the old file was written, so setup can still write into ro.
  ASSERT_EQ(::chmod((dir / "ro").c_str(), 0555), 0);
  for (const auto& c : cases) {
    if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes anywhere
    std::string text, error;
    EXPECT_FALSE(WriteSettingsFile(c.directory, Values(), text, error)) << c.what;
    EXPECT_TRUE(error.starts_with("Cannot save " + c.directory + "PKEEPER.CFG: "))
        << c.what << ": " << error;
    EXPECT_TRUE(error.ends_with(". Nothing was changed.")) << error;
  }
  // The old content must survive, and the mode is then restored so TempDir can remove the
  // directory.
  EXPECT_EQ(ReadAll(dir / "ro/PKEEPER.CFG"), old);
  ::chmod((dir / "ro").c_str(), 0755);
}

// A settings file the program could not read, or may not write, keeps its MIDI Out line and
// every other setting: F10 refuses to save over it, at once, even for root.
TEST(WriteSettingsFile, AFileThatCouldNotBeReadOrIsReadOnlyIsKept) {
  // The MIDI Out line pushes the file past kMaxSettingsFileSize, so the reader cannot have read
  // it.
  const std::string big = "MIDI Out = jack:synth\n" + std::string(kMaxSettingsFileSize, '#');
  struct Case {
    const char* what;
    const char* says;
  };
  const Case cases[] = {
      {"over 1 MiB", "larger than 1 MiB"},
      {"read-only", "read-only"},
      {"FIFO", "FIFO"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir / "PKEEPER.CFG";
    const std::string what = c.what;
    if (what == "FIFO") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      dir.Write("PKEEPER.CFG", what == "read-only" ? "MIDI Out = jack:synth\n" : big);
      if (what == "read-only") {
        // Mode 0444 is refused even though root could write it, as the comment above requires.
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
      }
    }
    // A FIFO is never read here, since opening it would wait for a writer, so only the error is
    // checked for it.
    const auto before = what == "FIFO" ? std::nullopt : ReadAll(path);
    std::string text, error;
    EXPECT_FALSE(WriteSettingsFile(dir.Path(), Values(), text, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(error.ends_with(". Nothing was changed.")) << error;
    if (what != "FIFO") {
      EXPECT_EQ(ReadAll(path), before) << c.what;
    }
  }
}

}  // namespace
}  // namespace pk::test
