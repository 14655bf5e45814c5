#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/bank_sender_window.h"
#include "app/proteus_conversion.h"
#include "app/utilities_menu.h"
#include "platform/file_system.h"
#include "platform/keys.h"
#include "preset/dump_layout.h"
#include "preset/proteus_convert.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

// A 265-byte dump with its header, preset number, name and end mark; a firstByte other
// than F0 spoils it.
std::string Dump(int number, std::string_view name, char firstByte = '\xF0') {
  std::string dump(265, '\x11');
  dump.replace(0, 5, std::string_view("\xF0\x18\x04\x00\x01", 5));
  dump[0] = firstByte;
  dump[5] = static_cast<char>(number % 128);
  dump[6] = static_cast<char>(number / 128);
  for (std::size_t i = 0; i < 12; ++i) {
    dump[7 + 2 * i] = i < name.size() ? name[i] : ' ';
    dump[8 + 2 * i] = '\0';
  }
  dump[264] = '\xF7';
  return dump;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(path, bytes, error)) << error;
  return bytes;
}

bool Shows(const test::Harness& h, std::string_view text) {
  return h.Dump().find(text) != std::string::npos;
}

// The process works in another directory for the life of the object.
class InDirectory {
 public:
  explicit InDirectory(const std::string& path) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~InDirectory() { std::filesystem::current_path(old_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path old_;
};

struct SendDesk {
  SendDesk() {
    h.EnableMidi();
    h.ctx.settings.bankDirectory = banks.Path();
  }
  // Sends the bank; returns the patch lines on the screen at each later dump and at the end.
  // A bank with damaged blocks ends in a window naming them, which waits for a key.
  std::vector<std::string> Send(const std::string& bank, bool damaged = false) {
    banks.Write("BANK.PBK", bank);
    std::vector<std::string> lines;
    h.midiLog->onSend = [&](const std::vector<std::uint8_t>&) { lines.push_back(h.Row(12)); };
    EXPECT_EQ(h.RunCode([&] { SendBank(h.ctx, "BANK.PBK"); }), !damaged);
    lines.push_back(h.Row(12));
    return lines;
  }
  test::Harness h;
  test::TempDir banks;
};

TEST(SendBank, SendsEveryDumpWholeAndLeavesTheLastPresetsLine) {
  SendDesk desk;
  const std::string bank = Dump(0, "Acoust Grand") + Dump(1, "Piano Pad") + Dump(130, "Strings");
  desk.Send(bank);
  const auto bytes = desk.h.MidiBytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), bank);
  EXPECT_EQ(desk.h.midiLog->messages.size(), 3u);
  EXPECT_EQ(desk.h.Text(12, 11, 40), " Now Sending Patch: 131. Strings        ");
  EXPECT_EQ(desk.h.Text(13, 11, 40), " 3 of 3 sent, 0 s left. Esc stops.      ");
  EXPECT_EQ(desk.h.Text(11, 10, 3), "╒══");
  EXPECT_EQ(desk.h.RowTrimmed(25), " Bank sent: 3 of 3 dumps.");
}

// Slow boards: the settings' pause follows every dump, once it has had its cable time,
// and the time left counts it.
TEST(SendBank, TheDumpGapFollowsEveryDumpAndCountsInTheTimeLeft) {
  SendDesk desk;
  desk.h.ctx.settings.dumpGapMs = 1000;
  std::vector<std::int64_t> sentAt;
  std::vector<std::string> progress;
  desk.banks.Write("BANK.PBK", Dump(0, "One") + Dump(1, "Two") + Dump(2, "Three"));
  desk.h.midiLog->onSend = [&](const std::vector<std::uint8_t>&) {
    sentAt.push_back(desk.h.clock.TotalSlept().count());
    progress.push_back(desk.h.Text(13, 11, 24));
  };
  EXPECT_TRUE(desk.h.RunCode([&] { SendBank(desk.h.ctx, "BANK.PBK"); }));
  const std::int64_t step = 84'800 + 1'000'000;  // a dump's cable time and the pause
  // Counted from the first dump: the window's opening takes time of its own.
  ASSERT_EQ(sentAt.size(), 3u);
  EXPECT_EQ(sentAt[1] - sentAt[0], step);
  EXPECT_EQ(sentAt[2] - sentAt[0], 2 * step);
  EXPECT_EQ(desk.h.clock.TotalSlept().count() - sentAt[0], 3 * step);
  EXPECT_EQ(progress[0], " 0 of 3 sent, 4 s left. ");
  EXPECT_EQ(progress[1], " 1 of 3 sent, 3 s left. ");
}

TEST(SendBank, FirstPresetLineMatchesTheOldForm) {
  SendDesk desk;
  desk.Send(Dump(0, "Acoust Grand"));
  EXPECT_EQ(desk.h.Text(12, 11, 37), " Now Sending Patch:   1. Acoust Grand");
}

// They are counted on the foot line and named in a window.
TEST(SendBank, BlocksThatAreNoWholeDumpAreNeitherSentNorShown) {
  SendDesk desk;
  const std::string first = Dump(0, "First");
  const std::string last = Dump(2, "Last");
  std::string statusInside = Dump(4, "Status");
  statusInside[100] = '\x90';
  const auto lines = desk.Send(first + Dump(1, "Damaged", '\x00') + last + statusInside +
                                   Dump(3, "Cut short").substr(0, 120),
                               true);
  const auto bytes = desk.h.MidiBytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), first + last);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("Damaged"), std::string::npos) << line;
    EXPECT_EQ(line.find("Cut short"), std::string::npos) << line;
  }
  // The window naming them covers the progress line; the foot line keeps the count.
  EXPECT_EQ(desk.h.RowTrimmed(25), " Bank sent: 2 of 2 dumps. 3 damaged, not sent.");
  EXPECT_TRUE(Shows(desk.h, "[Send Bank]")) << desk.h.Dump();
}

TEST(SendBank, AnEmptyBankOpensTheWindowAndSendsNothing) {
  SendDesk desk;
  desk.Send("");
  EXPECT_TRUE(desk.h.midiLog->messages.empty());
  EXPECT_EQ(desk.h.Text(11, 10, 3), "╒══");
  EXPECT_EQ(desk.h.Text(13, 11, 13), " 0 of 0 sent,");
}

TEST(SendBank, EscStopsBetweenTwoDumps) {
  SendDesk desk;
  desk.banks.Write("BANK.PBK", Dump(0, "One") + Dump(1, "Two") + Dump(2, "Three"));
  desk.h.midiLog->onSend = [&](const std::vector<std::uint8_t>&) {
    if (desk.h.midiLog->messages.size() == 1) desk.h.Keys({key::kEsc});
  };
  EXPECT_TRUE(desk.h.RunCode([&] { SendBank(desk.h.ctx, "BANK.PBK"); }));
  EXPECT_EQ(desk.h.MidiBytes().size(), 265u);
  EXPECT_EQ(desk.h.Text(12, 11, 31), " Now Sending Patch:   1. One   ");
  EXPECT_EQ(desk.h.Text(13, 11, 29), " Stopped: 1 of 3 dumps sent. ");
  EXPECT_EQ(desk.h.RowTrimmed(25), " Bank send stopped: 1 of 3 dumps sent.");
}

TEST(SendBank, SaysAtOnceWhenMidiOutputIsOff) {
  test::Harness h;
  test::TempDir banks;
  h.ctx.settings.bankDirectory = banks.Path();
  banks.Write("BANK.PBK", Dump(0, "One"));
  // From the menu the message comes before any bank is picked; it waits for a key.
  h.Type("4");
  h.Type("2");
  EXPECT_FALSE(h.Run());
  EXPECT_TRUE(Shows(h, "MIDI output is off")) << h.Dump();
  EXPECT_FALSE(Shows(h, "PBK Files"));
  EXPECT_FALSE(h.RunCode([&] { SendBank(h.ctx, "BANK.PBK"); }));
  EXPECT_TRUE(Shows(h, "MIDI output is off"));
  EXPECT_FALSE(Shows(h, "Now Sending"));
}

TEST(UtilitiesMenu, OffersFourJobsChosenByTheirDigits) {
  test::Harness h;
  h.EnableMidi();
  test::TempDir banks;
  h.ctx.settings.bankDirectory = banks.Path();
  banks.Write("ONE.PBK", Dump(0, "One"));
  h.Type("4");
  EXPECT_FALSE(h.Run());
  EXPECT_TRUE(Shows(h, "WaveBlaster Utilities"));
  EXPECT_TRUE(Shows(h, "1. Play Midi File                   "));
  EXPECT_TRUE(Shows(h, "2. Send WaveBlaster Patch File      "));
  EXPECT_TRUE(Shows(h, "3. Convert Proteus Patch File       "));
  EXPECT_TRUE(Shows(h, "4. Receive Patches                  "));
  EXPECT_FALSE(Shows(h, "5."));

  struct Case {
    char digit;
    const char* title;
    const char* also;
  };
  for (const Case c : {Case{'2', "PBK Files", "ONE.PBK"}, Case{'3', "XR Files", "ONE.PBK"},
                       Case{'4', "Save File As", "Receive presets into the bank:"}}) {
    test::Harness job;
    job.EnableMidi();
    job.ctx.settings.bankDirectory = banks.Path();
    job.ctx.settings.midiIn = "alsa:somewhere";
    job.Type(std::string{'4', c.digit});
    EXPECT_FALSE(job.Run());
    EXPECT_TRUE(Shows(job, c.title)) << c.digit << job.Dump();
    EXPECT_TRUE(Shows(job, c.also)) << c.digit;
  }
}

struct ConvertDesk {
  ConvertDesk() { h.ctx.settings.bankDirectory = banks.Path(); }
  test::Harness h;
  test::TempDir banks;
  test::TempDir out;
};

// The bank is opened by the name chosen, whatever its extension; the outputs are named
// after it in the current directory.
TEST(ConvertProteusBank, WritesBothFilesIntoTheCurrentDirectoryAndSaysWhere) {
  for (const char* chosen : {"myxr.syx", "MYXR.PBK"}) {
    ConvertDesk desk;
    std::string dump = Dump(0, "Bright Piano");
    dump[53] = 5;  // Inst1 05 00; Inst2 00 00
    dump[54] = 0;
    dump[89] = 0;
    dump[90] = 0;
    desk.banks.Write(chosen, dump);
    const InDirectory here(desk.out.Path());
    desk.h.Keys({key::kEnter});
    // Ends in the wait after " Done! ".
    EXPECT_FALSE(desk.h.RunCode([&] { ConvertProteusBank(desk.h.ctx); }));
    const std::string base(BankBaseName(chosen));
    dump[54] = 0x0A;
    dump[263] = static_cast<char>(DumpChecksum(dump));
    EXPECT_EQ(ReadFile(desk.out / (base + ".PKB")), dump) << chosen;
    const std::string ini = ReadFile(desk.out / (base + ".INI"));
    EXPECT_TRUE(ini.starts_with("[List of Lists]\r\n" + base + "=\r\n")) << ini;
    EXPECT_TRUE(ini.ends_with("\r\n0=Bright Piano\r\n")) << ini;
    EXPECT_EQ(desk.h.Text(12, 31, 7), " Done! ");
    const std::string where = std::filesystem::current_path().string();
    EXPECT_EQ(desk.h.RowTrimmed(25), " " + base + ".PKB and " + base + ".INI written to " + where);
  }
}

TEST(ConvertProteusBank, AnUnwritableDirectoryGivesAMessageAndNoDone) {
  ConvertDesk desk;
  desk.banks.Write("MYXR.PBK", Dump(0, "Bright Piano"));
  const InDirectory here(desk.out.Path());
  // Gone from under the program: nothing can be created in it, whoever runs the test.
  std::filesystem::remove(desk.out.Path());
  desk.h.Keys({key::kEnter});
  EXPECT_FALSE(desk.h.RunCode([&] { ConvertProteusBank(desk.h.ctx); }));
  EXPECT_TRUE(Shows(desk.h, "MYXR.PKB was not written.")) << desk.h.Dump();
  EXPECT_FALSE(Shows(desk.h, "Done!"));
}

TEST(PlayMidiFile, HandsTheChosenFileToThePlayerAsOneArgument) {
  test::Harness h;
  test::TempDir songs;
  songs.Write("My Song.mid", "MThd");
  h.ctx.settings.midDirectory = songs.Path();
  h.ctx.settings.playerCommand = "player -q > NUL";
  // Shift-F2 in the main menu opens the list.
  h.Keys({key::kShiftF2, key::kEnter});
  EXPECT_FALSE(h.Run());
  ASSERT_EQ(h.runner.runs.size(), 1u);
  EXPECT_EQ(h.runner.runs[0], (std::vector<std::string>{"player", "-q", songs / "My Song.mid"}));
}

TEST(PlayMidiFile, WithoutMidiFilesSaysSo) {
  test::Harness h;
  test::TempDir songs;
  h.ctx.settings.midDirectory = songs.Path();
  h.ctx.settings.playerCommand = "player";
  EXPECT_FALSE(h.RunCode([&] { PlayMidiFile(h.ctx); }));
  EXPECT_TRUE(Shows(h, "Sorry, no matching filenames found!"));
  EXPECT_TRUE(h.runner.runs.empty());
}

}  // namespace
}  // namespace pk
