/*
 * Checks the channel settings file: ChannelFileText writes a header and one line per channel, and
 * ParseChannelFileText reads it back or refuses it with a reason. LoadChannelSettings and
 * SaveChannelSettings move it between a directory and PKCHAN.CFG. Changed differs from the
 * defaults on three channels, so a round trip that lost a field or a channel would show. A missing
 * or unreadable file loads as defaults, with a problem text only when a file was there. An
 * unreadable file is kept beside as PKCHAN.CFG.bad by the next save.
 */
#include <gtest/gtest.h>

#include <string>

#include "channel/channel_file.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using test::TempDir;

// Changes the volume of channel 3 to 90 (5A), the switch of channel 10 and the second pair of
// channel 16, so the first, a middle and the last channel line all differ from the defaults.
ChannelSettings Changed() {
  ChannelSettings settings = DefaultChannelSettings();
  ChannelOf(settings, 3).volume = "075A";
  ChannelOf(settings, 10).enable = "0000";
  ChannelOf(settings, 16).controller2 = "5B";
  ChannelOf(settings, 16).amount2 = "7F";
  return settings;
}

// Only the first match is replaced. A pattern that is not found fails the test and returns the
// text as it was, so a mistyped case cannot pass as the good text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ChannelFile, TextReadsBackAsWritten) {
  const std::string text = ChannelFileText(Changed());
  // Version 1 header, then "Channel n =" with switch, volume and pan as four hex digits each, and
  // the two controller-amount pairs as two digits each.
  EXPECT_TRUE(text.starts_with("Patchkeeper channels 1\nChannel 1 = 0100 0764 0A40 00 00 00 00\n"));
  EXPECT_NE(text.find("Channel 16 = 0100 0764 0A40 00 00 5B 7F\n"), std::string::npos);
  std::string reason;
  EXPECT_EQ(ParseChannelFileText(text, reason), Changed());
  // Line ends from another system are read too.
  std::string crlf;
  // Every newline becomes a carriage return and newline, so no line of the copy ends in a bare
  // newline.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ParseChannelFileText(crlf, reason), Changed());
}

TEST(ChannelFile, DamagedOrForeignTextIsRefused) {
  const std::string good = ChannelFileText(Changed());
  // Each case breaks a good file in exactly one way. Examples: "0880" because a volume must start
  // with 07, "0780" because 80 is 128, lower-case hex, a word too many or too few, and bytes that
  // are not text.
  const std::string cases[] = {
      "",
      "Patchkeeper channels 2\n" + good.substr(good.find('\n') + 1),
      good.substr(0, good.rfind("Channel 16")),                          // cut short
      good + "Channel 17 = 0100 0764 0A40 00 00 00 00\n",                // one too many
      Replaced(good, "Channel 2 =", "Channel 5 ="),                      // out of order
      Replaced(good, "= 0100 075A", "= 0200 075A"),                      // switch not 0 or 1
      Replaced(good, "075A", "0880"),                                    // not the volume
      Replaced(good, "075A", "0780"),                                    // value above 127
      Replaced(good, "5B 7F", "5b 7F"),                                  // lower case
      Replaced(good, "5B 7F", "5B 7F 00"),                               // a word too many
      Replaced(good, "5B 7F", "5B"),                                     // a word short
      Replaced(good, "Channel 4 = 0100 0764", "Channel 4 = 0100 07G4"),  // not hex
      std::string("\0\xff\xfe", 3),
  };
  for (const auto& text : cases) {
    std::string reason;
    EXPECT_FALSE(ParseChannelFileText(text, reason).has_value()) << text;
    // A refusal without a reason would give the user nothing to act on.
    EXPECT_FALSE(reason.empty()) << text;
  }
}

// A missing file gives defaults and an empty problem. A foreign one gives defaults, a problem
// naming its path, and is left untouched. A directory named PKCHAN.CFG gives a problem too.
TEST(ChannelFile, LoadGivesDefaultsForMissingAndDamagedFiles) {
  TempDir dir;
  ChannelLoadResult missing = LoadChannelSettings(dir.Path());
  EXPECT_EQ(missing.settings, DefaultChannelSettings());
  EXPECT_EQ(missing.problem, "");

  const std::string path = dir.Write("PKCHAN.CFG", "Patchkeeper channels 9\n");
  ChannelLoadResult foreign = LoadChannelSettings(dir.Path());
  EXPECT_EQ(foreign.settings, DefaultChannelSettings());
  EXPECT_NE(foreign.problem.find(path), std::string::npos) << foreign.problem;
  EXPECT_EQ(test::ReadAll(path), "Patchkeeper channels 9\n");  // left for the user

  TempDir other;
  std::filesystem::create_directory(other / "PKCHAN.CFG");
  EXPECT_NE(LoadChannelSettings(other.Path()).problem, "");
}

TEST(ChannelFile, SaveMakesTheDirectoryAndReplacesTheFile) {
  TempDir dir;
  // The trailing slash and the two levels that do not exist yet check that Save creates the whole
  // path.
  const std::string directory = dir / "config/patchkeeper/";
  std::string error;
  ASSERT_TRUE(SaveChannelSettings(directory, DefaultChannelSettings(), error)) << error;
  ASSERT_TRUE(SaveChannelSettings(directory, Changed(), error)) << error;
  const ChannelLoadResult loaded = LoadChannelSettings(directory);
  EXPECT_EQ(loaded.settings, Changed());
  EXPECT_EQ(loaded.problem, "");
  // Saving twice leaves exactly one entry, so the second write replaced the file without leaving a
  // temporary or backup file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);

  // A file where the directory should be: the write fails and says so.
  dir.Write("blocked", "x");
  EXPECT_FALSE(SaveChannelSettings(dir / "blocked/", Changed(), error));
  EXPECT_NE(error, "");
}

TEST(ChannelFile, AByteOrderMarkIsRead) {
  TempDir dir;
  // The UTF-8 byte order mark before the header is skipped, and the text parses as if it were
  // absent.
  dir.Write("PKCHAN.CFG", "\xEF\xBB\xBF" + ChannelFileText(Changed()));
  const ChannelLoadResult loaded = LoadChannelSettings(dir.Path());
  EXPECT_EQ(loaded.problem, "");
  EXPECT_EQ(loaded.settings, Changed());
}

// A file that could not be read is kept beside as PKCHAN.CFG.bad before the first save
// replaces it, and never over an older one.
TEST(ChannelFile, AFileThatCouldNotBeReadIsKeptBesideBeforeASave) {
  // The wrong version makes Load refuse it, and its problem text already names the .bad file it
  // will be kept as.
  const std::string foreign = "Patchkeeper channels 9\nChannel 1 = mine\n";
  TempDir dir;
  dir.Write("PKCHAN.CFG", foreign);
  EXPECT_NE(LoadChannelSettings(dir.Path()).problem.find("PKCHAN.CFG.bad"), std::string::npos);
  std::string error;
  ASSERT_TRUE(SaveChannelSettings(dir.Path(), Changed(), error)) << error;
  EXPECT_EQ(test::ReadAll(dir / "PKCHAN.CFG.bad"), foreign);
  EXPECT_EQ(LoadChannelSettings(dir.Path()).settings, Changed());
  // This save follows a good load, so .bad is not written again and still holds the first foreign
  // text.
  ASSERT_TRUE(SaveChannelSettings(dir.Path(), DefaultChannelSettings(), error)) << error;
  EXPECT_EQ(test::ReadAll(dir / "PKCHAN.CFG.bad"), foreign) << "a readable file is not kept";

  TempDir taken;
  taken.Write("PKCHAN.CFG", foreign);
  taken.Write("PKCHAN.CFG.bad", "older");
  // With .bad already present the save is refused with an error naming it, and both files stay
  // exactly as they were.
  EXPECT_FALSE(SaveChannelSettings(taken.Path(), Changed(), error));
  EXPECT_NE(error.find("PKCHAN.CFG.bad is taken"), std::string::npos) << error;
  EXPECT_EQ(test::ReadAll(taken / "PKCHAN.CFG"), foreign);
  EXPECT_EQ(test::ReadAll(taken / "PKCHAN.CFG.bad"), "older");
}

}  // namespace
}  // namespace pk
