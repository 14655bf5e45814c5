/*
 * Tests the helpers that tidy and check the paths typed into the configuration form.
 * CleanFieldValue trims a value, optionally upper-cases it, and strips a trailing extension.
 * ExpandHome replaces a leading tilde. CheckPath checks a path against a temporary tree and
 * returns a heading and name that are empty when the check passes.
 */
#include "app/configure_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace pk::test {
namespace {

TEST(CleanFieldValue, TrimsEndsKeepsCaseAndInnerBlanksAndDropsOnlyATrailingExtension) {
  struct Case {
    std::string_view text;
    bool upper;
    std::string_view extension;
    std::string_view expected;
  };
  // An extension is dropped in either case, but only at the very end. "midi.files/song" keeps its
  // dot, and an all-blank value becomes empty.
  const Case cases[] = {
      {"  /home/Me/My Banks/  ", false, "", "/home/Me/My Banks/"},
      {"/music/Bach.mid  ", false, ".MID", "/music/Bach"},
      {"/music/Bach.MID", false, ".MID", "/music/Bach"},
      {"/music/midi.files/song", false, ".MID", "/music/midi.files/song"},
      {"c:\\sb16\\playmidi.exe", true, ".EXE", "C:\\SB16\\PLAYMIDI"},
      {"   ", false, ".MID", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CleanFieldValue(c.text, c.upper, c.extension), c.expected) << c.text;
  }
}

TEST(ExpandHome, OnlyALeadingTildeIsTheHomeDirectory) {
  EXPECT_EQ(ExpandHome("~", "/home/me"), "/home/me");
  // A home directory with a trailing slash is not doubled: "/home/me/" plus "/My Banks" gives
  // "/home/me/My Banks".
  EXPECT_EQ(ExpandHome("~/My Banks", "/home/me/"), "/home/me/My Banks");
  EXPECT_EQ(ExpandHome("~other/x", "/home/me"), "~other/x");
  EXPECT_EQ(ExpandHome("/a/~/b", "/home/me"), "/a/~/b");
}

TEST(CheckPath, FindsProgramsFilesAndDirectoriesOfTheRightKind) {
  TempDir dir;
  const std::string tool = dir.Write("bin/mixer", "#!/bin/sh\n");
  ASSERT_EQ(::chmod(tool.c_str(), 0755), 0);
  dir.Write("bin/plain", "not executable");
  dir.Write("songs/a.MID", "x");
  dir.Write("songs/Bach.mid", "x");
  dir.Write("banks/b.pbk", "x");
  dir.Write("empty/readme.txt", "x");
  // The search path starts with a directory that does not exist, so the lookup has to go on to the
  // next entry.
  const std::string searchPath = "/nowhere:" + dir / "bin";
  struct Case {
    std::string path;
    PathCheck check;
    bool passes;
  };
  // Only the first word of a program command is checked. A MIDI file named without an extension
  // passes when a .mid file exists in either case. A directory passes only if it holds files of
  // its own kind.
  const Case cases[] = {
      {"mixer", PathCheck::Program, true},
      {"mixer -c 0", PathCheck::Program, true},
      {tool, PathCheck::Program, true},
      {"plain", PathCheck::Program, false},
      {dir / "bin/plain", PathCheck::Program, false},
      {"missing", PathCheck::Program, false},
      {dir / "songs/Bach", PathCheck::MidiFile, true},
      {dir / "songs/a", PathCheck::MidiFile, true},
      {dir / "songs/c", PathCheck::MidiFile, false},
      {dir / "songs", PathCheck::MidiDirectory, true},
      {dir / "empty", PathCheck::MidiDirectory, false},
      {dir / "banks", PathCheck::BankDirectory, true},
      {dir / "songs", PathCheck::BankDirectory, false},
      {dir / "none", PathCheck::BankDirectory, false},
  };
  for (const auto& c : cases) {
    const PathProblem problem = CheckPath(c.path, c.check, searchPath);
    EXPECT_EQ(problem.heading.empty(), c.passes) << c.path;
  }
  const PathProblem directory = CheckPath(dir / "empty", PathCheck::BankDirectory, searchPath);
  EXPECT_EQ(directory.heading, "I can't find ANY files under the directory:");
  // The reported directory name gains a trailing slash.
  EXPECT_EQ(directory.name, dir / "empty/");
  const PathProblem program = CheckPath("missing -x", PathCheck::Program, searchPath);
  EXPECT_EQ(program.heading, "I can't find a file named:");
  // For a program, only the command's first word is reported.
  EXPECT_EQ(program.name, "missing");
}

}  // namespace
}  // namespace pk::test
