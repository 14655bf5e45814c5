/*
 * Tests the settings reader in three layers: ParseSettingsText turns PKEEPER.CFG text into a
 * Settings value, ChooseProgramDirectory picks the directory from an option, a file beside the
 * executable, XDG_CONFIG_HOME or HOME, and ReadSettings joins the two on disk and returns the
 * settings with a problem text. Table tests compare whole Settings values built by Normal,
 * WithPort and NormalWith, so a field set by mistake also fails. Reads that could abort or block,
 * such as on FIFOs, devices, link loops or unreadable files, run in a forked child through InChild
 * with a time limit. The child reduces its result to a string with Describe.
 */
#include "config/settings_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "support/temp_dir.h"

namespace pk {

// Gtest finds PrintTo by argument-dependent lookup, so it sits in pk beside Settings and not in
// the anonymous namespace. Ports are printed in hex to match the Address notation.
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
  // A default Settings is the bright case that an empty text gives. Any non-empty text without a
  // Video line reads with offset 0, so this is the baseline for most cases.
  Settings s;
  s.colourOffset = 0;
  return s;
}

// One Address value sets all three ports: the data port, and the command and status ports at
// port+1. For example, 0x330 gives 0x330/0x331/0x331, and 0 gives 0/1/1.
Settings WithPort(int port) {
  Settings s = Normal();
  s.dataPort = port;
  s.commandPort = port + 1;
  s.statusPort = port + 1;
  return s;
}

// Applies a lambda to Normal(), so each case states only the field its line changes.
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
  // As the cases pin it, the port comes from the last three characters read as hex: "10330" gives
  // 0x330, "33G" stops at G and gives 0x33, and "=30" and "xyz" give 0. Directory values gain a
  // trailing slash, a blank directory value leaves it unset, Dump Gap 99999 reads as 9999 while
  // 123456 is rejected, and the BOM is skipped only at offset 0.
  const TextCase cases[] = {
      // Missing or empty file: bright colours, nothing configured.
      {"", Settings{}},
      // A file without a Video line gives normal colours.
      {"Address = 330\r\n", WithPort(0x330)},
      {"\r\n", Normal()},
      {"Video = Normal\r\n", Normal()},
      {"Video = Bright\r\n", Settings{}},
      // The Video value in any case: an N or n makes the colours normal.
      {"Video = normal\r\n", Normal()},
      {"Video=NORMAL", Normal()},
      {"Video = bright\r\n", Settings{}},
      {"Video = BRIGHT\r\n", Settings{}},
      // Keys in any case.
      {"video = normal\r\n", Normal()},
      {"VIDEO = Bright\r\n", Settings{}},
      {"vIdEo = Bright\r\n", Settings{}},
      {"address = 330\r\n", WithPort(0x330)},
      {"ADDRESS=2A0", WithPort(0x2A0)},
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
      // Keys in any case; the values keep theirs.
      {"mixer = AlsaMixer", NormalWith([](Settings& s) { s.mixerCommand = "AlsaMixer"; })},
      {"PLAYMIDI = aplaymidi", NormalWith([](Settings& s) { s.playerCommand = "aplaymidi"; })},
      {"altmid = /Songs/Bach", NormalWith([](Settings& s) { s.altMidArgument = "/Songs/Bach"; })},
      {"mid directory = /Midi", NormalWith([](Settings& s) { s.midDirectory = "/Midi/"; })},
      {"Pbk Directory = /Banks", NormalWith([](Settings& s) { s.bankDirectory = "/Banks/"; })},
      {"midi out = alsa:USB", NormalWith([](Settings& s) { s.midiOut = "alsa:USB"; })},
      // The pause after each dump sent, in milliseconds; anything else is no pause.
      {"Dump Gap = 50", NormalWith([](Settings& s) { s.dumpGapMs = 50; })},
      {"dump gap=0120", NormalWith([](Settings& s) { s.dumpGapMs = 120; })},
      {"Dump Gap = 99999", NormalWith([](Settings& s) { s.dumpGapMs = 9999; })},
      {"Dump Gap = -5", Normal()},
      {"Dump Gap = 50ms", Normal()},
      {"Dump Gap = 123456", Normal()},
      // A UTF-8 byte-order mark at the start is skipped; the first line counts.
      {"\xEF\xBB\xBF"
       "Video = Bright\r\n",
       Settings{}},
      {"\xEF\xBB\xBF"
       "Address = 330\r\nVideo = Normal\r\n",
       WithPort(0x330)},
      {"\xEF\xBB\xBF", Normal()},
      // Only at the very start: elsewhere it is part of the line.
      {"Address = 330\r\n\xEF\xBB\xBF"
       "Address = 300\r\n",
       WithPort(0x330)},
      // Unknown lines are ignored.
      {"# Video = Bright\n; Mixer = x\nColour = Bright\n", Normal()},
      {"Mixer", Normal()},
  };
  // The failure message shows the input text, and PrintTo shows both Settings values.
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSettingsText(c.text), c.expected) << "text: \"" << c.text << "\"";
  }
}

// randomSeed stays nullopt for anything but a plain decimal that fits in 64 bits. One past
// UINT64_MAX, a sign, an inner space or an empty value all fail. A later bad line clears an
// earlier good one, as "5" followed by "x" shows.
TEST(ParseSettingsText, ReadsTheRandomSeed) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> seed;
  } cases[] = {
      {"Random Seed = 42\r\n", 42},
      {"random seed=0", 0},
      {"Random Seed = 18446744073709551615", UINT64_MAX},
      {"Random Seed = 18446744073709551616", std::nullopt},
      {"Random Seed = -1", std::nullopt},
      {"Random Seed = 12 34", std::nullopt},
      {"Random Seed = ", std::nullopt},
      {"Random Seed = 5\nRandom Seed = x", std::nullopt},
      {"Video = Normal", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSettingsText(c.text).randomSeed, c.seed) << c.text;
  }
}

// Later lines overwrite earlier ones: Video goes from Bright to Normal, giving offset 0, and
// Address goes from 330 to 300. LF-only lines and a last line with no ending are read too.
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
  // The base Settings passed in supplies programDirectory, which parsing keeps.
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

// By these cases, the inputs are option, executable path, XDG_CONFIG_HOME and HOME. An option
// wins, relative or not. Next comes an absolute XDG_CONFIG_HOME plus patchkeeper/, then
// HOME/.config/patchkeeper/. A relative XDG_CONFIG_HOME is skipped, and every result ends in '/'.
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

// The executable's own directory is chosen only once a PKEEPER.CFG exists there. It then beats
// XDG_CONFIG_HOME, but an explicit option still beats it.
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
  // With or without a trailing slash, the option yields the same directory with exactly one slash.
  for (const std::string& option : {dir / "conf", dir / "conf/"}) {
    const SettingsReadResult read = ReadSettings(option, "");
    EXPECT_EQ(read.problem, "");
    const Settings& s = read.settings;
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
    // ScopedEnv restores each variable when its block ends. Passing nullopt unsets
    // XDG_CONFIG_HOME, so the second block reaches the HOME fallback.
    ScopedEnv xdg("XDG_CONFIG_HOME", dir / "xdg");
    const Settings s = ReadSettings("", "").settings;
    EXPECT_EQ(s.programDirectory, dir / "xdg/patchkeeper/");
    EXPECT_EQ(s.mixerCommand, "alsamixer");
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", dir / "home");
    const Settings s = ReadSettings("", "").settings;
    EXPECT_EQ(s.programDirectory, dir / "home/.config/patchkeeper/");
    EXPECT_EQ(s.playerCommand, "aplaymidi");
  }
}

// With no file, the settings equal a default Settings with only programDirectory filled in, there
// is no problem text, and the reader creates nothing.
TEST(ReadSettings, MissingFileGivesDefaultsAndIsNotCreated) {
  TempDir dir;
  Settings expected;
  expected.programDirectory = dir.Path();
  const SettingsReadResult read = ReadSettings(dir.Path(), "");
  EXPECT_EQ(read.settings, expected);
  EXPECT_EQ(read.problem, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "PKEEPER.CFG"));
}

// An empty file reads as the bright defaults (offset 8, port 0) and is removed. A link to an empty
// file, at the end of this file, is treated otherwise.
TEST(ReadSettings, EmptyFileIsDeletedAndDefaultsApply) {
  TempDir dir;
  const std::string file = dir.Write("PKEEPER.CFG", "");
  const SettingsReadResult read = ReadSettings(dir.Path(), "");
  EXPECT_EQ(read.problem, "");
  const Settings& s = read.settings;
  EXPECT_EQ(s.colourOffset, 8);
  EXPECT_EQ(s.dataPort, 0);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Runs `work` in a child process and returns the text it returned; nullopt when the child
// crashed or did not finish within the limit (it is killed then). A regression that
// aborts or hangs in the settings reader fails the test instead of ending or stopping it.
std::optional<std::string> InChild(const std::function<std::string()>& work,
                                   std::chrono::seconds limit = std::chrono::seconds(20)) {
  // The child runs work and sends its string back through the pipe. Exit status 3 means work threw
  // and 2 means a write failed; both make the parent return nullopt.
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  // _exit skips atexit handlers and static destructors, so the child's copy of the test runner
  // never reports or tears anything down.
  if (child == 0) {
    ::close(pipeEnds[0]);
    // Nothing may get back into the test runner from here: it would go on in the child.
    std::string text;
    try {
      text = work();
    } catch (...) {
      ::_exit(3);
    }
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t count = ::write(pipeEnds[1], text.data() + done, text.size() - done);
      if (count <= 0) ::_exit(2);
      done += static_cast<std::size_t>(count);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string text;
  bool finished = false;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    // The remaining time is recomputed on every pass, so the whole wait stays within the limit
    // however many chunks arrive.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wanted{pipeEnds[0], POLLIN, 0};
    const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // A timeout (0) or a poll error ends the wait with finished still false.
    if (ready <= 0) break;
    char buffer[512];
    const ssize_t count = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // Only a read of 0, end of file, counts as finished. A read error leaves finished false.
      finished = count == 0;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(pipeEnds[0]);
  // The child is killed first when the wait timed out, so the waitpid below cannot block on a hung
  // child.
  if (!finished) ::kill(child, SIGKILL);
  int status = 0;
  // The child is reaped on every path, and waitpid is retried when a signal interrupts it.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Success needs end of file and a normal exit with status 0. The text is then everything the
  // child wrote.
  if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

// What the tests below look at: the problem text, and whether the settings are the
// defaults of a missing file.
std::string Describe(const SettingsReadResult& read, const std::string& directory) {
  // The result is reduced to a string so it can cross the pipe. Defaults here means a default
  // Settings with programDirectory set to the given directory.
  Settings defaults;
  defaults.programDirectory = directory;
  return "problem \"" + read.problem + "\", " +
         (read.settings == defaults ? "defaults" : "not the defaults");
}

std::string ReadInChild(const std::string& directory) {
  // A crash or hang yields "crashed or hung", which never equals an Expected string, so the
  // failure shows that text.
  return InChild([&] { return Describe(ReadSettings(directory, ""), directory); })
      .value_or("crashed or hung");
}

std::string Expected(const std::string& file, std::string_view reason) {
  return "problem \"Cannot read " + file + ": " + std::string(reason) +
         ". The defaults are in use.\", defaults";
}

// Whatever lies under the settings file's name, the reader comes back with the defaults
// and the reason, and leaves the thing as it was.
TEST(ReadSettings, WhatIsNoRegularFileGivesTheDefaultsAndSaysSo) {
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"directory", [](const std::string& file) { std::filesystem::create_directory(file); },
       "it is a directory"},
      // Opening one for reading would wait for a writer for ever.
      {"FIFO", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
       "it is a named pipe (FIFO)"},
      {"link to a device",
       [](const std::string& file) { std::filesystem::create_symlink("/dev/null", file); },
       "it is a device"},
      {"link to itself",
       [](const std::string& file) { std::filesystem::create_symlink("PKEEPER.CFG", file); },
       "too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string file = dir / "PKEEPER.CFG";
    c.make(file);
    // symlink_status does not follow links, so the check after the read compares the entry itself,
    // link or not, and sees whether the reader removed or replaced it.
    const auto before = std::filesystem::symlink_status(file).type();
    EXPECT_EQ(ReadInChild(dir.Path()), Expected(file, c.reason));
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
  }
}

// Root reads a file without read permission, so as root the read runs as nobody.
TEST(ReadSettings, AnUnreadableFileGivesTheDefaultsAndSaysSo) {
  TempDir dir;
  const std::string file = dir.Write("PKEEPER.CFG", "Video = Normal\r\nAddress = 330\r\n");
  // The directory is made searchable but not listable for group and others, so the dropped user
  // can reach the file by name. The file gets no permissions at all.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_exec);
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const std::string kNoNobody = "cannot run as nobody: ";
  const std::string kReadable = "the file is readable all the same";
  const auto read = InChild([&]() -> std::string {
    if (::geteuid() == 0) {
      constexpr id_t kNobody = 65534;
      // setgroups and setgid must come before setuid, because once the uid is no longer root these
      // calls are refused.
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        return kNoNobody + std::strerror(errno);
      }
    }
    // If the file is still readable, the test's premise does not hold, so it skips instead of
    // judging the reader.
    if (::access(file.c_str(), R_OK) == 0) return kReadable;
    return Describe(ReadSettings(dir.Path(), ""), dir.Path());
  });
  ASSERT_TRUE(read.has_value()) << "crashed or hung";
  if (read->starts_with(kNoNobody) || *read == kReadable) GTEST_SKIP() << *read;
  EXPECT_EQ(*read, Expected(file, "permission denied"));
}

TEST(ReadSettings, AFileOverTheLimitIsNotRead) {
  TempDir dir;
  const std::string file =
      dir.Write("PKEEPER.CFG", "Address = 330\r\n" + std::string(kMaxSettingsFileSize, ' '));
  EXPECT_EQ(ReadInChild(dir.Path()), Expected(file, "it is larger than 1 MiB"));
  dir.Write("PKEEPER.CFG", "Address = 330\r\n" + std::string(kMaxSettingsFileSize - 15, ' '));
  const SettingsReadResult read = ReadSettings(dir.Path(), "");
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.settings.dataPort, 0x330);
}

TEST(ReadSettings, AByteOrderMarkIsSkipped) {
  TempDir dir;
  dir.Write("PKEEPER.CFG",
            "\xEF\xBB\xBF"
            "Video = Bright\r\nAddress = 330\r\n");
  const SettingsReadResult read = ReadSettings(dir.Path(), "");
  EXPECT_EQ(read.problem, "");
  // Through ReadSettings, a BOM before Video = Bright still leaves offset 8, and the Address line
  // after it is read.
  EXPECT_EQ(read.settings.colourOffset, 8);
  EXPECT_EQ(read.settings.dataPort, 0x330);
}

TEST(ReadSettings, ASymbolicLinkIsReadButNeverDeleted) {
  TempDir dir;
  const std::string target = dir.Write("elsewhere/settings", "Address = 330\r\n");
  const std::string link = dir / "conf/PKEEPER.CFG";
  std::filesystem::create_directories(dir / "conf");
  std::filesystem::create_symlink(target, link);
  SettingsReadResult read = ReadSettings(dir / "conf", "");
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.settings.dataPort, 0x330);

  // A link to an empty file: the defaults, and both the link and the file stay.
  dir.Write("elsewhere/settings", "");
  // Emptying the target through the link gives the defaults, but neither the link nor its target
  // is removed, unlike a plain empty file.
  read = ReadSettings(dir / "conf", "");
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.settings.colourOffset, 8);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace pk
