// list and check on the real banks and on small banks spoilt in one way each.
#include <gtest/gtest.h>

#include "cli/bank_check.h"
#include "cli/cli_run.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using test::CleanBank;
using test::FileBytes;
using test::Fixture;
using test::kDump;
using test::Lines;
using test::RunPkeeper;

// Proteus1Presets.syx holds 64 dumps. Each output line starts with the 1-based position and then
// the preset number the dump stores. Standard error and the exit status must both stay clean.
TEST(ListCommand, ShowsPositionPresetNumberNameAndLayers) {
  const test::CliRun run = RunPkeeper({"list", Fixture("Proteus1Presets.syx")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto lines = Lines(run.out);
  // ASSERT rather than EXPECT: with any other count, lines[0] below could be out of range.
  ASSERT_EQ(lines.size(), 64u);
  // The numbers as stored (64-127) at positions 1-64: this bank does not match them.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    char expected[48];
    // The position is right-aligned in 4 columns and the number in 5, followed by two blanks: k =
    // 0 gives "   1    64  " and k = 63 gives "  64   127  ".
    std::snprintf(expected, sizeof expected, "%4zu %5zu  ", k + 1, k + 64);
    EXPECT_TRUE(lines[k].starts_with(expected)) << lines[k];
  }
  // After the two numbers come the name and then the two layer names.
  EXPECT_EQ(lines[0], "   1    64  FMstylePiano  Bongo 2           Bongo 1");
}

TEST(ListCommand, JsonIsOneObjectPerDump) {
  // --json prints one JSON object per line, one for each of the 256 dumps of the XR bank, in
  // position order.
  const test::CliRun run = RunPkeeper({"list", "--json", Fixture("Proteus1XRPresets.syx")});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 256u);
  // A backtick; names without the dump's blanks, and as stored beside them.
  EXPECT_EQ(lines[57],
            R"({"position":58,"preset":57,"name":"RB`s Wine","paddedName":"RB`s Wine   ",)"
            R"("layer1":"Recorder","layer2":"Recorder"})");
  // Here the position is the preset number plus one. paddedName keeps the leading blank that name
  // drops. Only the start of the line is compared.
  EXPECT_TRUE(lines[164].starts_with(
      R"({"position":165,"preset":164,"name":"PMF Piano","paddedName":" PMF Piano  ",)"))
      << lines[164];
}

// Three inputs that yield no dump all exit with 1: an empty file, a file of other data, and a path
// that does not exist.
TEST(ListCommand, AFileWithoutDumpsFails) {
  test::TempDir dir;
  const test::CliRun empty = RunPkeeper({"list", dir.Write("EMPTY.PBK", "")});
  EXPECT_EQ(empty.status, 1);
  // find, not equality, because the temporary directory's path stands in front of the name.
  EXPECT_NE(empty.err.find("EMPTY.PBK: holds no preset dump"), std::string::npos) << empty.err;
  const test::CliRun foreign = RunPkeeper({"list", Fixture("not_proteus_Carnaval.syx")});
  EXPECT_EQ(foreign.status, 1);
  // A file with no preset dump prints nothing on standard output, not even a partial list.
  EXPECT_EQ(foreign.out, "");
  const test::CliRun missing = RunPkeeper({"list", dir / "NONE.PBK"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("NONE.PBK"), std::string::npos) << missing.err;
}

// The checksum byte sits at offset 263, just before the dump's last byte. For every dump of the
// three real banks it must equal what DumpChecksum computes from that dump.
TEST(DumpChecksum, HoldsForEveryDumpOfTheRealBanks) {
  for (const char* name : {"Proteus1XRPresets.syx", "Proteus1Presets.syx", "Proteus2Presets.syx"}) {
    const std::string bank = FileBytes(Fixture(name));
    const BankReport report = CheckBank(bank);
    // Each real bank is a run of whole 265-byte dumps, so the dump count equals the file size
    // divided by kDump.
    ASSERT_EQ(report.dumps.size(), bank.size() / kDump) << name;
    for (const DumpReport& dump : report.dumps) {
      // ASSERT ends the test at an unreadable dump before its bytes are indexed.
      ASSERT_TRUE(dump.readable) << name << " " << dump.position;
      EXPECT_EQ(DumpChecksum(dump.bytes), static_cast<std::uint8_t>(dump.bytes[263]))
          << name << " " << dump.position;
    }
  }
}

// Takes the bank by value, so each case gets its own copy with one byte changed and the caller's
// bank stays clean.
std::string WithByte(std::string bank, std::size_t at, unsigned value) {
  bank[at] = static_cast<char>(value);
  return bank;
}

// Prints two upper-case hex digits, as the check's messages show bytes. The buffer holds the two
// digits and the terminator.
std::string Hex(unsigned value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// Each case is written to the same B.PBK, so every expected line carries that path. The status is
// 0 for a clean bank or for warnings only, and 1 once any error is found.
TEST(CheckCommand, ReportsEveryProblemWithItsPosition) {
  const std::string clean = CleanBank(3);
  // This is the checksum byte of the second dump, at 265 + 263 = 528. Flipping its lowest bit
  // changes the value but keeps it below 0x80, so only the checksum problem is reported.
  const auto kChecksum2 = static_cast<unsigned char>(clean[kDump + 263]);
  // Offsets traced: cutting at 3 × 265 − 40 = 755 leaves the third dump, which starts at 530, with
  // 225 bytes and no closing F7. Byte 270 is byte 5 of dump 2, which expects number 1, its
  // position minus one. The clean bank ends at 795. The three inserted bytes sit at 265 and push
  // the second dump back.
  const struct Case {
    const char* what;
    std::string bytes;
    int status;
    std::vector<std::string> lines;  // after "FILE: "
  } cases[] = {
      {"clean", clean, 0, {}},
      {"wrong checksum",
       WithByte(clean, kDump + 263, kChecksum2 ^ 1),
       1,
       {"position 2 (offset 265): the dump has the checksum byte " + Hex(kChecksum2 ^ 1) +
        ", the parameters give " + Hex(kChecksum2)}},
      {"truncated last dump",
       clean.substr(0, 3 * kDump - 40),
       1,
       {"position 3 (offset 530): the dump is 225 bytes long, not 265",
        "position 3 (offset 530): the dump has no F7 at its end"}},
      {"wrong header",
       WithByte(clean, 2, 0x05),
       1,
       {"position 1 (offset 0): the dump has the header F0 18 05 00 01, not F0 18 04 <device> 01"}},
      {"data byte with the top bit",
       WithByte(clean, 100, 0x85),
       1,
       {"position 1 (offset 0): the dump has 1 data byte(s) with the top bit set, the first at "
        "offset 100"}},
      {"preset number of another position",
       WithByte(clean, kDump + 5, 0x07),
       0,
       {"position 2 (offset 265): warning: the dump holds preset number 7, not 1 as its position "
        "says"}},
      {"trailing bytes", clean + "\x01\x02", 1, {"2 byte(s) at offset 795 trail the last dump"}},
      {"bytes between dumps",
       clean.substr(0, kDump) + "xyz" + clean.substr(kDump),
       1,
       {"3 byte(s) at offset 265 belong to no dump"}},
      {"empty file", "", 1, {"is empty: it holds no preset dump"}},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    // Write replaces the file on each pass, so one path serves every case.
    const std::string path = dir.Write("B.PBK", c.bytes);
    const test::CliRun run = RunPkeeper({"check", path});
    EXPECT_EQ(run.status, c.status) << c.what;
    std::vector<std::string> expected;
    // Every output line, error or warning, is prefixed with the file path and ": ".
    for (const std::string& line : c.lines) expected.push_back(path + ": " + line);
    EXPECT_EQ(Lines(run.out), expected) << c.what;
  }
}

// Two banks are checked in one run. Only Proteus2Presets produces a line, and warnings alone leave
// the status at 0.
TEST(CheckCommand, RealBanks) {
  const test::CliRun clean =
      RunPkeeper({"check", Fixture("Proteus1XRPresets.syx"), Fixture("Proteus2Presets.syx")});
  EXPECT_EQ(clean.status, 0);
  // Proteus2Presets holds numbers 64-127 at positions 1-64: one warning for the file.
  EXPECT_EQ(Lines(clean.out),
            std::vector<std::string>{Fixture("Proteus2Presets.syx") +
                                     ": warning: preset numbers 64-127 stand at positions 1-64: "
                                     "every number is its position's plus 64"});
  // A bank with nothing to report is not named on the output at all.
  EXPECT_EQ(clean.out.find(Fixture("Proteus1XRPresets.syx")), std::string::npos);

  // The foreign file is reported as one 4164-byte dump at position 1, wrong in length and header.
  // The file-level line saying it holds no preset dump follows.
  const test::CliRun foreign = RunPkeeper({"check", Fixture("not_proteus_Carnaval.syx")});
  EXPECT_EQ(foreign.status, 1);
  const std::string path = Fixture("not_proteus_Carnaval.syx");
  EXPECT_EQ(Lines(foreign.out),
            (std::vector<std::string>{
                path + ": position 1 (offset 0): the dump is 4164 bytes long, not 265",
                path + ": position 1 (offset 0): the dump has the header F0 18 0A 00 0F, not F0 18 "
                       "04 <device> 01",
                path + ": holds no preset dump"}));
}

// The bank with the dump at each position numbered as given.
std::string Numbered(std::string bank, const std::vector<int>& numbers) {
  // The number goes into bytes 5 and 6 of each dump as a 7-bit low part and the remainder: 200
  // gives 72 at byte 5 and 1 at byte 6. Only the first numbers.size() dumps are changed.
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    bank[k * kDump + 5] = static_cast<char>(numbers[k] % 128);
    bank[k * kDump + 6] = static_cast<char>(numbers[k] / 128);
  }
  return bank;
}

// Only a bank wholly numbered from one offset gets the single line; any other numbering
// still warns dump by dump.
TEST(CheckCommand, AFixedNumberOffsetIsOneLinePerFile) {
  const std::string clean = CleanBank(3);
  // Builds the per-dump warning. Position p sits at offset (p − 1) × 265 and expects number p − 1,
  // so position 3 gives offset 530 and number 2.
  const auto warning = [](std::size_t position, int number) {
    return "position " + std::to_string(position) + " (offset " +
           std::to_string((position - 1) * kDump) + "): warning: the dump holds preset number " +
           std::to_string(number) + ", not " + std::to_string(position - 1) +
           " as its position says";
  };
  // The file line needs every dump's number to be its position's number plus one shared offset.
  // With 64, 65, 67 that fails and all three dumps warn. In 64, 1, 66 the middle dump matches its
  // position, so only the other two warn. A lone dump warns for itself, not as a file line.
  const struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"offset 64",
       Numbered(clean, {64, 65, 66}),
       {"warning: preset numbers 64-66 stand at positions 1-3: every number is its position's "
        "plus 64"}},
      {"offset past 127",
       Numbered(clean, {200, 201, 202}),
       {"warning: preset numbers 200-202 stand at positions 1-3: every number is its "
        "position's plus 200"}},
      {"one off the offset",
       Numbered(clean, {64, 65, 67}),
       {warning(1, 64), warning(2, 65), warning(3, 67)}},
      {"one by position", Numbered(clean, {64, 1, 66}), {warning(1, 64), warning(3, 66)}},
      {"a single dump", Numbered(clean.substr(0, kDump), {7}), {warning(1, 7)}},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.Write("B.PBK", c.bytes);
    const test::CliRun run = RunPkeeper({"check", path});
    // Number warnings alone never fail the run.
    EXPECT_EQ(run.status, 0) << c.what;
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back(path + ": " + line);
    EXPECT_EQ(Lines(run.out), expected) << c.what;
  }
  // In JSON the file-level warning is its own object with a null position, ahead of the three dump
  // objects, which then carry no problems: 1 + 3 = 4 lines.
  const std::string path = dir.Write("B.PBK", Numbered(clean, {64, 65, 66}));
  const auto json = Lines(RunPkeeper({"check", "--json", path}).out);
  ASSERT_EQ(json.size(), 4u);
  EXPECT_EQ(json[0], "{\"file\":\"" + path +
                         "\",\"position\":null,\"problems\":[{\"level\":\"warning\",\"text\":"
                         "\"preset numbers 64-66 stand at positions 1-3: every number is its "
                         "position's plus 64\"}]}");
  EXPECT_EQ(json[1], "{\"file\":\"" + path +
                         "\",\"position\":1,\"offset\":0,\"length\":265,\"problems\":[]}");
}

// CleanBank(2) plus "!" is 531 bytes. Dump 1 gets a flipped checksum bit. The one trailing byte at
// offset 530 becomes a file-level error, listed here after the dump objects.
TEST(CheckCommand, JsonHasOneObjectPerDumpAndPerFileProblem) {
  test::TempDir dir;
  std::string bank = CleanBank(2) + "!";
  bank[263] = static_cast<char>(bank[263] ^ 1);
  const std::string path = dir.Write("B.PBK", bank);
  const test::CliRun run = RunPkeeper({"check", "--json", path});
  EXPECT_EQ(run.status, 1);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].starts_with("{\"file\":\"" + path +
                                   "\",\"position\":1,\"offset\":0,\"length\":265,\"problems\":[{"
                                   "\"level\":\"error\",\"text\":\"the dump has the checksum byte"))
      << lines[0];
  EXPECT_EQ(lines[1], "{\"file\":\"" + path +
                          "\",\"position\":2,\"offset\":265,\"length\":265,\"problems\":[]}");
  EXPECT_EQ(lines[2], "{\"file\":\"" + path +
                          "\",\"position\":null,\"problems\":[{\"level\":\"error\",\"text\":\"1 "
                          "byte(s) at offset 530 trail the last dump\"}]}");
}

// Dumps 2 and 4 get their checksums moved by 5 and kept to 7 bits. --fix must restore exactly
// those two bytes, keep the earlier file as MY.BAK, and exit with 0 because only a warning is
// left.
TEST(CheckFix, RewritesOnlyTheWrongChecksumsAndKeepsTheOldFile) {
  test::TempDir dir;
  const std::string clean = CleanBank(4);
  std::string spoilt = clean;
  for (const std::size_t k : {1u, 3u}) {
    spoilt[k * kDump + 263] = static_cast<char>((spoilt[k * kDump + 263] + 5) & 0x7F);
  }
  spoilt[5] = 0x09;  // a preset number warning: not the fix's business
  const std::string path = dir.Write("MY.PBK", spoilt);

  const test::CliRun run = RunPkeeper({"check", "--fix", path});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("2 checksum byte(s) rewritten"), std::string::npos) << run.err;
  // The backup takes the bank's name with .BAK as its extension and holds the bytes from before
  // the fix.
  EXPECT_EQ(FileBytes(dir / "MY.BAK"), spoilt);
  std::string expected = clean;
  expected[5] = 0x09;
  EXPECT_TRUE(FileBytes(path) == expected);

  // Nothing to repair: nothing written, no backup made.
  const std::string other = dir.Write("CLEAN.PBK", clean);
  EXPECT_EQ(RunPkeeper({"check", "--fix", other}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "CLEAN.BAK"));
}

// The bank ends one byte short, so dump 2 has 264 bytes and no F7, and dump 1's checksum is spoilt
// as well. --fix still restores the checksum, yet the cut-off dump keeps the status at 1.
TEST(CheckFix, LeavesOtherProblemsAndSaysSo) {
  test::TempDir dir;
  std::string spoilt = CleanBank(2).substr(0, 2 * kDump - 1);
  spoilt[263] = static_cast<char>(spoilt[263] ^ 2);
  const std::string path = dir.Write("T.PBK", spoilt);
  const test::CliRun run = RunPkeeper({"check", "--fix", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out).size(), 2u) << run.out;  // the cut-off dump: length and F7
  std::string expected = spoilt;
  // expected is spoilt with the flip undone, which is the first dump's checksum as in the clean
  // bank.
  expected[263] = static_cast<char>(spoilt[263] ^ 2);
  EXPECT_TRUE(FileBytes(path) == expected);
}

// --fix does not rewrite a file that is already named .BAK. Its wrong checksum stays, the status
// is 1, and standard error says the file was not changed.
TEST(CheckFix, LeavesABackupFileAlone) {
  test::TempDir dir;
  std::string spoilt = CleanBank(1);
  spoilt[263] = static_cast<char>(spoilt[263] ^ 2);
  const std::string path = dir.Write("OLD.BAK", spoilt);
  const test::CliRun run = RunPkeeper({"check", "--fix", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("OLD.BAK: not changed"), std::string::npos) << run.err;
  EXPECT_TRUE(FileBytes(path) == spoilt);
}

}  // namespace
}  // namespace pk
