// diff, extract, put and convert on copies of the real banks.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "cli/cli_run.h"
#include "preset/proteus_convert.h"
#include "preset/sample_names.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using test::CleanBank;
using test::FileBytes;
using test::Fixture;
using test::kDump;
using test::Lines;
using test::RunPkeeper;

// Dump bytes of parameter p: low byte at 7 + 2p, high byte after it.
std::string WithParameter(std::string bank, std::size_t position, int parameter, int low,
                          int high) {
  const std::size_t at = (position - 1) * kDump + 7 + 2 * static_cast<std::size_t>(parameter);
  bank[at] = static_cast<char>(low);
  bank[at + 1] = static_cast<char>(high);
  return bank;
}

TEST(DiffCommand, NamesExactlyTheChangedParameter) {
  const std::string xr = FileBytes(Fixture("Proteus1XRPresets.syx"));
  const std::string name5 = xr.substr(4 * kDump + 7, 24);
  std::string shown5;
  for (std::size_t i = 0; i < name5.size(); i += 2) shown5 += name5[i];
  const std::string label = "position 5 '" + shown5 + "': ";
  const struct Case {
    const char* what;
    std::string other;
    int status;
    std::vector<std::string> lines;
  } cases[] = {
      {"itself", xr, 0, {}},
      {"Volume1",
       WithParameter(xr, 5, 27, 0x11, 0x00),
       1,
       {label + "Volume1 " + std::to_string(xr[4 * kDump + 7 + 54]) + " -> 17"}},
      {"second low key of the links",
       WithParameter(xr, 5, 16, 0x7F, 0x7F),
       1,
       {label + "LinkLowKeys[2] 0 (Min) -> -1"}},
      {"one dump fewer",
       xr.substr(0, 255 * kDump),
       1,
       {"position 256: only in " + Fixture("Proteus1XRPresets.syx")}},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const std::string other = dir.Write("OTHER.PBK", c.other);
    const test::CliRun run = RunPkeeper({"diff", Fixture("Proteus1XRPresets.syx"), other});
    EXPECT_EQ(run.status, c.status) << c.what << run.err;
    EXPECT_EQ(Lines(run.out), c.lines) << c.what;
  }
}

// Both sides are set, so that each line is known whole: a sample number with its sample
// name, a key with its note name (numbers below C0 have none), and a name whose change
// does not print with the raw bytes of the characters that differ.
TEST(DiffCommand, NamesSamplesNotesAndNameBytes) {
  const std::string bank = CleanBank(1);
  const struct Case {
    const char* what;
    int parameter;
    std::array<int, 2> lowHighBefore;
    std::array<int, 2> lowHighAfter;
    std::string line;
  } cases[] = {
      {"instrument, high byte 0A",
       23,
       {34, 0x00},
       {39, 0x0A},
       "Inst1 34 (Bass Synth 2) -> 1319 (Strings)"},
      {"instrument of the upper half, 0B",
       41,
       {1, 0x0A},
       {2, 0x0B},
       "Inst2 1281 (Piano) -> 1410 (" + std::string(kSampleNames[130].name) + ")"},
      {"no sample", 23, {0, 0x00}, {1, 0x0A}, "Inst1 0 (<None>) -> 1281 (Piano)"},
      {"low key", 30, {36, 0}, {60, 0}, "LowKey1 36 (C1) -> 60 (C3)"},
      {"high key, ends of the range", 31, {0, 0}, {127, 0}, "HighKey1 0 (Min) -> 127 (Max)"},
      {"key below C0", 48, {10, 0}, {24, 0}, "LowKey2 10 -> 24 (C0)"},
      {"link key", 15, {37, 0}, {-1, -1}, "LinkLowKeys[1] 37 (C#1) -> -1"},
      {"plain number", 27, {100, 0}, {0x7C, 0x7F}, "Volume1 100 -> -4"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const auto set = [&](std::array<int, 2> lowHigh) {
      return WithParameter(bank, 1, c.parameter, lowHigh[0] & 0x7F, lowHigh[1] & 0x7F);
    };
    const std::string before = set(c.lowHighBefore);
    const std::string after = set(c.lowHighAfter);
    const test::CliRun run =
        RunPkeeper({"diff", dir.Write("A.PBK", before), dir.Write("B.PBK", after)});
    ASSERT_EQ(Lines(run.out).size(), 1u) << c.what << run.out;
    const std::string line = Lines(run.out)[0];
    EXPECT_NE(line.find("': " + c.line), std::string::npos) << c.what << ": " << line;
  }
}

// A name change that prints shows the names alone; one that prints the same (the byte
// after a character, two control characters that both print as '?') shows the raw bytes
// of the characters that differ, on both sides.
TEST(DiffCommand, NameChangesThatPrintTheSameShowTheirBytes) {
  const std::string bank = CleanBank(1);
  const auto withThird = [&](int low, int high) { return WithParameter(bank, 1, 2, low, high); };
  const auto shown = [](const std::string& dump) {
    std::string name;
    for (std::size_t i = 0; i < 24; i += 2) {
      const char c = dump[7 + i];
      name += c >= ' ' && c <= '~' ? c : '?';
    }
    return "'" + name + "'";
  };
  const struct Case {
    const char* what;
    std::string before;
    std::string after;
    std::string changes;  // the bytes shown after each name, "" for none
  } cases[] = {
      {"a character that prints", withThird('a', 0), withThird('b', 0), ""},
      {"the byte after a character", withThird('S', 0), withThird('S', 1), "[3: 53 00|[3: 53 01"},
      {"two control characters", withThird(1, 0), withThird(2, 0), "[3: 01 00|[3: 02 00"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const test::CliRun run =
        RunPkeeper({"diff", dir.Write("A.PBK", c.before), dir.Write("B.PBK", c.after)});
    std::string before = shown(c.before), after = shown(c.after);
    if (!c.changes.empty()) {
      const std::size_t bar = c.changes.find('|');
      before += " " + c.changes.substr(0, bar) + "]";
      after += " " + c.changes.substr(bar + 1) + "]";
    }
    ASSERT_EQ(Lines(run.out).size(), 1u) << c.what << run.out;
    const std::string line = Lines(run.out)[0];
    EXPECT_NE(line.find("': Name " + before + " -> " + after), std::string::npos)
        << c.what << ": " << line;
  }
}

TEST(DiffCommand, ComparesByPosition) {
  // Proteus1Presets holds numbers 64-127 at positions 1-64; 54 of its dumps equal XR
  // presets 64-127 byte for byte except for the number, yet by position they all differ.
  const test::CliRun run =
      RunPkeeper({"diff", Fixture("Proteus1Presets.syx"), Fixture("Proteus1XRPresets.syx")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("position 1 'FMstylePiano': PresetNumber 64 -> 0"), std::string::npos);
  EXPECT_NE(run.out.find("position 65: only in"), std::string::npos);
}

TEST(ExtractAndPut, RoundTripByteForByte) {
  test::TempDir dir;
  const std::string bank = CleanBank(10);
  const std::string path = dir.Write("MY.PBK", bank);
  ASSERT_EQ(RunPkeeper({"extract", path, "7", "-o", dir / "ONE.SYX"}).status, 0);
  EXPECT_TRUE(FileBytes(dir / "ONE.SYX") == bank.substr(6 * kDump, kDump));

  const test::CliRun put = RunPkeeper({"put", path, "7", dir / "ONE.SYX"});
  EXPECT_EQ(put.status, 0) << put.err;
  EXPECT_TRUE(FileBytes(path) == bank);
  EXPECT_TRUE(FileBytes(dir / "MY.BAK") == bank);
}

TEST(ExtractAndPut, PutKeepsThePositionsNumberAndTheFilesOtherBytes) {
  test::TempDir dir;
  const std::string bank = CleanBank(10);
  const std::string path = dir.Write("MY.PBK", bank);
  // Preset 200 of the whole bank, with its own number 199 and checksum.
  const std::string dump = FileBytes(Fixture("Proteus1XRPresets.syx")).substr(199 * kDump, kDump);
  const std::string dumpPath = dir.Write("P200.SYX", dump);

  ASSERT_EQ(RunPkeeper({"put", path, "3", dumpPath}).status, 0);
  std::string expected = bank;
  std::string placed = dump;
  placed[5] = 2;  // position 3 holds preset number 2
  placed[6] = 0;
  expected.replace(2 * kDump, kDump, placed);
  EXPECT_TRUE(FileBytes(path) == expected);
  EXPECT_TRUE(FileBytes(dir / "MY.BAK") == bank);
  // The checksum covers the parameters only, so the placed dump is still sound.
  EXPECT_EQ(RunPkeeper({"check", path}).status, 0);
}

TEST(ExtractAndPut, RefuseWhatIsNotOneWholeDump) {
  test::TempDir dir;
  const std::string bank = CleanBank(3);
  const std::string path = dir.Write("MY.PBK", bank);
  const std::string one = bank.substr(0, kDump);
  std::string noEnd = one;
  noEnd[264] = 0x00;
  const struct Case {
    const char* what;
    std::string file;
    const char* position;
  } cases[] = {
      {"short", one.substr(0, kDump - 1), "1"},
      {"two dumps", bank.substr(0, 2 * kDump), "1"},
      {"no F7", noEnd, "1"},
      {"not a Proteus dump", FileBytes(Fixture("not_proteus_Carnaval.syx")), "1"},
      {"position past the end", one, "4"},
  };
  for (const Case& c : cases) {
    const std::string dumpPath = dir.Write("IN.SYX", c.file);
    const test::CliRun run = RunPkeeper({"put", path, c.position, dumpPath});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(Lines(run.err).size(), 1u) << c.what << run.err;
    EXPECT_TRUE(FileBytes(path) == bank) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "MY.BAK")) << c.what;
  }
  const test::CliRun past = RunPkeeper({"extract", path, "4", "-o", dir / "X.SYX"});
  EXPECT_EQ(past.status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "X.SYX"));
}

TEST(ConvertCommand, WritesTheBankAndTheNameFileIntoTheDirectory) {
  test::TempDir dir;
  const std::string input = FileBytes(Fixture("Proteus2Presets.syx"));
  const test::CliRun run =
      RunPkeeper({"convert", Fixture("Proteus2Presets.syx"), "-o", dir.Path()});
  EXPECT_EQ(run.status, 0) << run.err;
  const ConvertedBank expected = ConvertProteusBytes(input, "Proteus2Presets");
  EXPECT_TRUE(FileBytes(dir / "Proteus2Presets.PKB") == expected.bank);
  EXPECT_EQ(FileBytes(dir / "Proteus2Presets.INI"), expected.nameFile);

  const test::CliRun foreign =
      RunPkeeper({"convert", Fixture("not_proteus_Carnaval.syx"), "-o", dir.Path()});
  EXPECT_EQ(foreign.status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "not_proteus_Carnaval.PKB"));

  // A converted bank converted again would take its own place: its samples would move
  // on once more and the bank as it was would be gone.
  const std::string converted = FileBytes(dir / "Proteus2Presets.PKB");
  const test::CliRun again = RunPkeeper({"convert", dir / "Proteus2Presets.PKB", "-o", dir.Path()});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(FileBytes(dir / "Proteus2Presets.PKB") == converted);
}

}  // namespace
}  // namespace pk
