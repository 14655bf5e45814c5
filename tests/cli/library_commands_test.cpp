// find, dupes and build over copies of the real banks and small banks made from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/bank_check.h"
#include "cli/cli_run.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using test::FileBytes;
using test::Fixture;
using test::kDump;
using test::Lines;
using test::RunPkeeper;

// Bytes of the fixture bank that the tests copy or cut into; the find and dupes tests rely on the
// names it holds at the positions they check.
std::string Xr() {
  return FileBytes(Fixture("Proteus1XRPresets.syx"));
}

// Dump `position` (1-based) of a bank.
std::string DumpOf(const std::string& bank, int position) {
  // Each dump is kDump bytes, so position 1 starts at offset 0 and position 3 at 2 * kDump.
  return bank.substr(static_cast<std::size_t>(position - 1) * kDump, kDump);
}

// Writes the first 12 characters of `name` into every other byte from offset 7 (7, 9, ..., 29) and
// pads with spaces, so a shorter name reads with trailing blanks, as "My Copy     " does below.
std::string Renamed(std::string dump, const std::string& name) {
  for (std::size_t i = 0; i < 12; ++i) dump[7 + 2 * i] = i < name.size() ? name[i] : ' ';
  return dump;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(FindCommand, ListsEveryPresetWhoseNameHoldsThePatternInBankOrder) {
  test::TempDir dir;
  const std::string xr = dir.Write("XR.syx", Xr());
  // The same 19 matches come for each casing, so the match ignores case, and the pattern need only
  // be a part of the name.
  for (const std::string pattern : {"str", "STR", "sTr"}) {
    const test::CliRun run = RunPkeeper({"find", pattern, dir.Path()});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 19u) << pattern << "\n" << run.out;
    EXPECT_EQ(lines.front(), xr + ":2  Hall Strings");
    // Names are printed at their full 12 characters, trailing spaces included.
    EXPECT_TRUE(Holds(lines, xr + ":159  WhistRimba  "));
    EXPECT_EQ(lines.back(), xr + ":244  Lush Strings");
  }
  // With --json each match is one object on its own line; the bank given here is a file, not a
  // directory.
  const test::CliRun json = RunPkeeper({"find", "--json", "whistr", xr});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out, "{\"bank\":\"" + xr + "\",\"position\":159,\"name\":\"WhistRimba  \"}\n");
}

// The real banks' directory: three banks of presets and one E-mu file that holds none,
// which is left out and named.
TEST(FindCommand, SearchesEveryBankOfADirectoryAndNamesTheOnesLeftOut) {
  // PK_TESTDATA_DIR comes from the preprocessor and names the test data directory.
  const std::string proteus = std::string(PK_TESTDATA_DIR) + "/proteus";
  const test::CliRun run = RunPkeeper({"find", "str", proteus});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  EXPECT_EQ(lines.size(), 28u) << run.out;
  EXPECT_EQ(lines.front(), proteus + "/Proteus1Presets.syx:2  Isham Strngs");
  EXPECT_EQ(lines.back(), proteus + "/Proteus2Presets.syx:46  String Thing");
  // The left-out file is named on the error stream while the status stays 0.
  EXPECT_NE(run.err.find("not_proteus_Carnaval.syx: holds no preset dump"), std::string::npos)
      << run.err;
}

TEST(FindCommand, ExitStatusTellsWhetherAnythingWasFound) {
  test::TempDir dir;
  const std::string xr = dir.Write("XR.PBK", Xr());
  // kDump bytes of 'x' make a file of a dump's size that holds no dump.
  const std::string junk = dir.Write("JUNK.PBK", std::string(kDump, 'x'));
  const struct {
    std::vector<std::string> words;
    int status;
  } cases[] = {
      {{"find", "Hall Strings", xr}, 0},
      {{"find", "no such name", xr}, 1},
      {{"find", "str", dir.Path()}, 0},  // the junk bank in it is only left out
      {{"find", "str", xr, junk}, 1},    // a bank named on its own is not
      {{"find", "str", dir / "MISSING.PBK"}, 1},
      {{"find"}, 2},
      {{"find", "--bogus", "str", xr}, 2},
  };
  // The last word is printed on failure to tell the cases apart; usage errors (no pattern, an
  // unknown option) give 2, not 1.
  for (const auto& c : cases) {
    EXPECT_EQ(RunPkeeper(c.words).status, c.status) << c.words.back();
  }
}

TEST(FindCommand, WithoutBanksSearchesTheBankDirectoryOfTheSettingsFile) {
  test::TempDir config;
  test::TempDir banks;
  banks.Write("XR.PBK", Xr());
  // The settings file gives the bank directory; -d names the directory holding PKEEPER.CFG, and no
  // bank is named on the command line.
  config.Write("PKEEPER.CFG", "PBK Directory = " + banks.Path() + "\n");
  const test::CliRun run = RunPkeeper({"find", "-d", config.Path(), "whistrimba"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{banks / "XR.PBK:159  WhistRimba  "}));
}

// A preset copied, renamed and stored at another number in another bank is the same
// sound; one changed parameter makes another sound.
TEST(DupesCommand, GroupsARenamedCopyButNotAChangedOne) {
  const std::string xr = Xr();
  std::string tweaked = DumpOf(xr, 5);
  // Flipping the low bit of one parameter byte keeps the dump's size but makes another sound, so
  // it must not group with A:5.
  tweaked[7 + 2 * 27] = static_cast<char>(tweaked[7 + 2 * 27] ^ 1);  // Volume1
  std::string copy = Renamed(DumpOf(xr, 3), "My Copy");
  // Byte 5 is where build writes a pick's new number below, so the copy is stored at another
  // number as well as renamed.
  copy[5] = 1;
  test::TempDir dir;
  // A holds positions 1 to 8 of the real bank; B holds position 20, the renamed copy of 3 and the
  // changed 5, so only A:3 and B:2 share a sound.
  const std::string a = dir.Write("A.PBK", xr.substr(0, 8 * kDump));
  const std::string b = dir.Write("B.PBK", DumpOf(xr, 20) + copy + tweaked);
  const test::CliRun run = RunPkeeper({"dupes", dir.Path()});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0], "2 presets with the same sound:");
  // Only bank and position are compared: "  " + a + ":3" is a.size() + 4 characters, so the name
  // after it is not checked.
  EXPECT_EQ(lines[1].substr(0, a.size() + 4), "  " + a + ":3");
  EXPECT_EQ(lines[2], "  " + b + ":2  My Copy     ");

  const test::CliRun json = RunPkeeper({"dupes", "--json", a, b});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(Lines(json.out).size(), 1u);
  // rfind from 0 checks that the output starts with this prefix; the whole group is one JSON line.
  EXPECT_EQ(json.out.rfind("{\"size\":2,\"presets\":[{\"bank\":\"" + a + "\",\"position\":3,", 0),
            0u)
      << json.out;
}

TEST(DupesCommand, FindsTheTwinsOfTheRealBankAndNothingInADistinctOne) {
  const test::CliRun twins = RunPkeeper({"dupes", Fixture("Proteus1XRPresets.syx")});
  EXPECT_EQ(twins.status, 0);
  const std::vector<std::string> lines = Lines(twins.out);
  ASSERT_EQ(lines.size(), 3u) << twins.out;
  // Positions 193 and 256 of the real bank are its only twins, so the output is a header and these
  // two lines.
  EXPECT_EQ(lines[1], "  " + Fixture("Proteus1XRPresets.syx") + ":193  Bass & Guit ");
  EXPECT_EQ(lines[2], "  " + Fixture("Proteus1XRPresets.syx") + ":256  Bass & Guit ");

  const test::CliRun none = RunPkeeper({"dupes", Fixture("Proteus2Presets.syx")});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  // A file with no preset dump fails the command, while a bank without twins prints nothing and
  // succeeds.
  EXPECT_EQ(RunPkeeper({"dupes", Fixture("not_proteus_Carnaval.syx")}).status, 1);
}

TEST(BuildCommand, WritesThePicksByteForByteWithNewNumbers) {
  test::TempDir dir;
  const std::string xr = dir.Write("XR.PBK", Xr());
  // The file name holds a colon, so a pick such as p2 + ":46" has to be split at its last colon.
  const std::string p2 = dir.Write("P2:NEW.syx", FileBytes(Fixture("Proteus2Presets.syx")));
  const std::string out = dir / "GIG.PBK";
  const test::CliRun run = RunPkeeper({"build", "-o", out, xr + ":159", p2 + ":46", xr + ":2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string picks[] = {
      DumpOf(Xr(), 159), DumpOf(FileBytes(Fixture("Proteus2Presets.syx")), 46), DumpOf(Xr(), 2)};
  std::string expected;
  for (std::size_t i = 0; i < 3; ++i) {
    std::string dump = picks[i];
    // build renumbers each pick: bytes 5 and 6 get its 0-based new number (0, 1, 2) and the rest
    // is copied unchanged, which CheckBank must still accept.
    dump[5] = static_cast<char>(i);
    dump[6] = 0;
    expected += dump;
  }
  EXPECT_EQ(FileBytes(out), expected);
  EXPECT_FALSE(CheckBank(FileBytes(out)).HasErrors());
  // Each line gives the new 1-based position, right-aligned in four columns, then where the pick
  // came from.
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"   1  " + xr + ":159  WhistRimba  ",
                                                      "   2  " + p2 + ":46  String Thing",
                                                      "   3  " + xr + ":2  Hall Strings"}));

  // A second run with one pick writes over out; --json gives one object per written dump.
  const test::CliRun json = RunPkeeper({"build", "--json", "-o", out, xr + ":2"});
  EXPECT_EQ(json.out, "{\"position\":1,\"from\":{\"bank\":\"" + xr +
                          "\",\"position\":2,\"name\":\"Hall Strings\"}}\n");
}

TEST(BuildCommand, RefusesBadPicksAndWritesNothing) {
  test::TempDir dir;
  const std::string xr = dir.Write("XR.PBK", Xr());
  const std::string junk = dir.Write("JUNK.PBK", std::string(kDump, 'x'));
  const std::string out = dir / "NEW.PBK";
  const struct {
    std::vector<std::string> words;
    int status;
  } cases[] = {
      {{"build", "-o", out, xr + ":257"}, 1},
      {{"build", "-o", out, xr + ":1", junk + ":1"}, 1},
      {{"build", "-o", out, dir / "MISSING.PBK:1"}, 1},
      {{"build", "-o", out, xr}, 2},
      {{"build", "-o", out, xr + ":0"}, 2},
      {{"build", "-o", out, xr + ":x"}, 2},
      {{"build", xr + ":1"}, 2},
      {{"build", "-o", out}, 2},
  };
  // Every case fails before writing: 257 is past the bank's 256 dumps, the junk bank holds no
  // dump, and usage errors (no position, position 0, a non-number, no -o, no pick) give 2.
  for (const auto& c : cases) {
    EXPECT_EQ(RunPkeeper(c.words).status, c.status) << c.words.back();
    // out must not exist after any case, even when an earlier pick such as xr:1 was good.
    EXPECT_FALSE(test::ReadAll(out)) << c.words.back();
  }
  // A missing output directory is a failure of the write, status 1, not a usage error.
  EXPECT_EQ(RunPkeeper({"build", "-o", dir / "no/such/dir/NEW.PBK", xr + ":1"}).status, 1);
}

TEST(LibraryCommands, HaveTheirHelpInTheCommandList) {
  const test::CliRun help = RunPkeeper({"find", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: pkeeper find", 0), 0u);
  // Each library command must be known to IsCliCommand and have a line starting "pkeeper <command>
  // " in the combined help.
  for (const std::string command : {"find", "dupes", "build"}) {
    EXPECT_TRUE(IsCliCommand(command)) << command;
    EXPECT_NE(CliCommandsHelp().find("pkeeper " + command + " "), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace pk
