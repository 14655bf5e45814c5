/*
 * Checks the platform file layer in a fresh TempDir for each test. It covers wildcard matching by
 * MatchesMask, sorted directory listings by FileSearch, FileExists, the plain and atomic copy and
 * write helpers, RemoveFile, MoveFileAside and ProgramPath. FileSearch is driven as FindFirst,
 * then FindNext until a nonzero return, reading Found after each success. Results are checked with
 * stat, ReadAll and Listing. The atomic writers must leave the old file and no temporary file
 * behind when a write comes up short, which a lowered file size limit brings about.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using test::Listing;
using test::ReadAll;
using test::TempDir;
using test::WithFileSizeLimit;

struct MaskCase {
  const char* name;
  const char* mask;
  bool matches;
};

// Matching ignores case. "*" stands for any run, even an empty one, and "?" for exactly one
// character. The whole name must match, so "bank.pbk.bak" fails "*.PBK". An empty mask matches
// nothing, and "*.*" needs a dot in the name.
TEST(MatchesMask, WildcardsAndCase) {
  const MaskCase cases[] = {
      {"mybank.pbk", "*.PBK", true},
      {"MYBANK.PBK", "*.pbk", true},
      {"My Long Bank Name.Pbk", "*.PBK", true},
      {"bank.pbk.bak", "*.PBK", false},
      {"bank.pb", "*.PBK", false},
      {"pbk", "*.PBK", false},
      {"a.pbk", "?.PBK", true},
      {"ab.pbk", "?.PBK", false},
      {".pbk", "?.PBK", false},
      {"a.pbk", "a.pbk", true},
      {"a.pbk", "", false},
      {"anything", "*", true},
      {"abXbc", "a*bc", true},  // the first "b" is a false start
      {"aaa", "a*a*a*a", false},
      {"readme", "*.*", false},
      {"b.mid", "*.*", true},
      {"song?.mid", "song?.MID", true},
      {"\xC3\xA9t\xC3\xA9.mid", "*.MID", true},  // UTF-8 names pass through
      // A "*" or "?" in a name is a character like any other; in the mask, a wildcard.
      {"*x.pbk", "*.PBK", true},
      {"?x.pbk", "*.PBK", true},
      {"a*b.pbk", "a*.PBK", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
  }
}

// Sets a file's modification time to a local date and time.
void SetLocalTime(const std::string& path, int year, int month, int day, int hour, int minute,
                  int second) {
  tm local{};
  local.tm_year = year - 1900, local.tm_mon = month - 1, local.tm_mday = day;
  local.tm_hour = hour, local.tm_min = minute, local.tm_sec = second;
  // A value of -1 lets mktime work out whether daylight saving applies, so the file gets the local
  // time named whatever the season.
  local.tm_isdst = -1;
  // Access and modification times are both set to the same moment. A flags value of 0 makes
  // utimensat follow a symlink.
  const timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::vector<std::string> FoundNames(FileSearch& search, const std::string& mask) {
  std::vector<std::string> names;
  // FindFirst and FindNext return 0 for a match. The loop stops at the first nonzero return, and
  // Found is read only after a success.
  for (int result = search.FindFirst(mask); result == 0; result = search.FindNext()) {
    names.push_back(search.Found().name);
  }
  return names;
}

TEST(FileSearch, FindsVisibleRegularFilesSortedIgnoringCase) {
  TempDir dir;
  for (const char* name : {"b.PBK", "a.pbk", "C.pbk", "A.pbk", "My Long Bank Name.PBK",
                           ".hidden.pbk", "notes.txt", "bank.pbk.bak"}) {
    dir.Write(name, "x");
  }
  std::filesystem::create_directory(dir / "folder.pbk");
  std::filesystem::create_symlink(dir / "a.pbk", dir / "link.pbk");
  std::filesystem::create_symlink(dir / "missing", dir / "dead.pbk");

  FileSearch search;
  // The order ignores case, with "A.pbk" before "a.pbk". The hidden file, the directory, other
  // extensions and the dangling link are left out, while a link to a regular file is listed.
  const std::vector<std::string> expected = {"A.pbk", "a.pbk",    "b.PBK",
                                             "C.pbk", "link.pbk", "My Long Bank Name.PBK"};
  EXPECT_EQ(FoundNames(search, dir / "*.PBK"), expected);
  EXPECT_NE(search.FindNext(), 0) << "stays at the end";
}

TEST(FileSearch, SeveralMasksGiveOneSortedList) {
  TempDir dir;
  for (const char* name : {"b.syx", "A.PBK", "c.pbk", "B.SYX.bak", "song.mid"})
    dir.Write(name, "x");
  FileSearch search;
  const std::vector<std::string> expected = {"A.PBK", "b.syx", "c.pbk"};
  // Masks separated by ";" give one merged, sorted list. An empty mask after a trailing ";" adds
  // nothing.
  EXPECT_EQ(FoundNames(search, dir / "*.PBK;*.SYX"), expected);
  EXPECT_EQ(FoundNames(search, dir / "*.MID;"), std::vector<std::string>{"song.mid"});
}

TEST(FileSearch, ReportsSizeAndLocalTimeWithOddSeconds) {
  TempDir dir;
  const std::string file = dir.Write("song.mid", std::string(70000, 'm'));
  // An odd second checks that the time is not rounded to an even second.
  SetLocalTime(file, 2023, 7, 4, 13, 45, 27);
  FileSearch search;
  ASSERT_EQ(search.FindFirst(dir / "*.MID"), 0);
  EXPECT_EQ(search.Found().name, "song.mid");
  EXPECT_EQ(search.Found().size, 70000u);
  const FileClock time = search.Found().time;
  // The fields are packed into one number, so a mismatch shows as, for example, 134527 against
  // 134526.
  EXPECT_EQ(time.hours * 10000 + time.minutes * 100 + time.seconds, 134527);
  const FileDay date = search.Found().date;
  EXPECT_EQ(date.year * 10000 + date.month * 100 + date.day, 20230704);
}

TEST(FileSearch, NothingToFind) {
  TempDir dir;
  dir.Write("a.pbk", "x");
  FileSearch search;
  // An empty mask, a bare directory, a mask with no match and a missing directory each fail
  // FindFirst and leave Found's name empty.
  for (const std::string& mask : {std::string(), dir.Path(), dir / "*.MID", dir / "none/*.PBK"}) {
    EXPECT_NE(search.FindFirst(mask), 0) << "mask '" << mask << "'";
    EXPECT_EQ(search.Found().name, "");
  }
}

// The list is taken at FindFirst. b.pbk, removed afterwards, is still returned, and c.pbk, added
// afterwards, is not.
TEST(FileSearch, ListTakenAtTheStartIsNotDisturbed) {
  TempDir dir;
  dir.Write("a.pbk", "x");
  dir.Write("b.pbk", "x");
  FileSearch search;
  ASSERT_EQ(search.FindFirst(dir / "*.pbk"), 0);
  std::filesystem::remove(dir / "b.pbk");
  dir.Write("c.pbk", "x");
  ASSERT_EQ(search.FindNext(), 0);
  EXPECT_EQ(search.Found().name, "b.pbk");
  EXPECT_NE(search.FindNext(), 0);
}

TEST(FileExists, OnlyFilesThatCanBeRead) {
  TempDir dir;
  dir.Write("bank.pbk", "");
  std::filesystem::create_directory(dir / "folder");
  EXPECT_TRUE(FileExists(dir / "bank.pbk"));
  // Names are compared with case: BANK.PBK is not found although bank.pbk exists.
  EXPECT_FALSE(FileExists(dir / "BANK.PBK"));
  EXPECT_FALSE(FileExists(dir / "missing.pbk"));
  // A directory does not count as an existing file.
  EXPECT_FALSE(FileExists(dir / "folder"));
  EXPECT_FALSE(FileExists(""));
}

TEST(CopyFileKeepTime, CopiesEveryByteAndKeepsTheTime) {
  TempDir dir;
  // Sizes around the copy's block size, and a destination longer than the copy.
  for (const std::size_t size : {0u, 1u, 4095u, 4096u, 8192u, 10001u}) {
    std::string bytes(size, '\0');
    // The pattern does not repeat every 256 bytes, because i / 251 shifts each later block. A
    // block written at the wrong offset therefore shows as a mismatch.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    const std::string source = dir.Write("source.pbk", bytes);
    const std::string destination = dir.Write("copy.$$$", std::string(20000, 'o'));
    SetLocalTime(source, 1994, 3, 9, 6, 30, 11);
    // 0 means success, and the copy's st_mtime must then equal the source's.
    ASSERT_EQ(CopyFileKeepTime(source, destination), 0) << size;
    EXPECT_EQ(ReadAll(destination), bytes) << size;
    struct stat from {
    }, to{};
    ASSERT_EQ(stat(source.c_str(), &from), 0);
    ASSERT_EQ(stat(destination.c_str(), &to), 0);
    EXPECT_EQ(to.st_mtime, from.st_mtime) << size;
  }
}

TEST(CopyFileKeepTime, ReturnCodes) {
  TempDir dir;
  const std::string source = dir.Write("bank.pbk", "preset data");
  std::filesystem::create_directory(dir / "folder");
  // A missing source or a directory source returns its errno, and no destination is created.
  // Failures on the destination side return -1.
  EXPECT_EQ(CopyFileKeepTime(dir / "missing.pbk", dir / "copy.pbk"), ENOENT);
  EXPECT_FALSE(std::filesystem::exists(dir / "copy.pbk"));
  EXPECT_EQ(CopyFileKeepTime(dir / "folder", dir / "copy.pbk"), EISDIR);
  EXPECT_EQ(CopyFileKeepTime(source, dir / "no/such/dir/copy.pbk"), -1);
  EXPECT_EQ(CopyFileKeepTime(source, dir / "folder"), -1);
  EXPECT_EQ(CopyFileKeepTime(source, "/dev/full"), -1);  // every write comes up short
}

TEST(CopyFileKeepTime, OntoItselfKeepsTheData) {
  TempDir dir;
  const std::string source = dir.Write("bank.pbk", "preset data");
  std::filesystem::create_symlink(source, dir / "alias.pbk");
  // Copying onto itself, directly or through a link, must not empty the source before reading it.
  EXPECT_EQ(CopyFileKeepTime(source, source), 0);
  EXPECT_EQ(CopyFileKeepTime(source, dir / "alias.pbk"), 0);
  EXPECT_EQ(ReadAll(source), "preset data");
}

TEST(ProgramPath, NamesThisRunningProgram) {
  const std::string path = ProgramPath();
  EXPECT_TRUE(path.starts_with('/')) << path;
  // The test binary is named platform_tests, so the path must be absolute and end in that name.
  EXPECT_TRUE(path.ends_with("/platform_tests")) << path;
}

TEST(WriteFileAtomically, WritesAndReplacesKeepingPermissions) {
  TempDir dir;
  std::string error;
  const std::string path = dir / "PKEEPER.CFG";
  ASSERT_TRUE(WriteFileAtomically(path, "Video = Bright\r\n", error)) << error;
  EXPECT_EQ(ReadAll(path), "Video = Bright\r\n");
  // The mode set here must survive the next replacement.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "Video = Normal\r\n", error)) << error;
  EXPECT_EQ(ReadAll(path), "Video = Normal\r\n");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"PKEEPER.CFG"}) << "no temporary file left";
}

TEST(WriteFileAtomically, FailureLeavesTheOldFileAndSaysWhy) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir / "missing/PKEEPER.CFG", "x", error));
  // The error names the directory at fault and includes the system's own text for the errno.
  EXPECT_NE(error.find(dir / "missing"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

  // A full disk, as the file size limit makes it look: the write comes up short.
  const std::string path = dir.Write("bank.pbk", "old contents");
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // SIGXFSZ is ignored, so going past the limit makes the write fail instead of ending the
  // process. The limit and the handler are put back right after the write, before any check, so a
  // failed check cannot leave them set.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, so it can be raised back to the old value.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  error.clear();
  const bool written = WriteFileAtomically(path, std::string(1000, 'n'), error);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  // The failed replacement leaves the old contents in place.
  EXPECT_EQ(ReadAll(path), "old contents");
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"bank.pbk"}) << "no temporary file left";
}

TEST(CopyFileAtomically, CopiesKeepingTheTimeAndTheReplacedFilesMode) {
  TempDir dir;
  std::string bytes(10001, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  const std::string source = dir.Write("bank.$$$", bytes);
  SetLocalTime(source, 1994, 3, 9, 6, 30, 11);
  ASSERT_EQ(chmod(source.c_str(), 0604), 0);
  const std::string replaced = dir.Write("old.pbk", std::string(20000, 'o'));
  ASSERT_EQ(chmod(replaced.c_str(), 0640), 0);
  // A link to a bank stays a link, and the bank behind it is replaced.
  const std::string linked = dir.Write("real.pbk", "old");
  ASSERT_EQ(chmod(linked.c_str(), 0644), 0);
  std::filesystem::create_symlink(linked, dir / "link.pbk");

  struct Case {
    std::string destination;
    std::string file;  // where the bytes must land
    mode_t mode;
  };
  // A new file takes the source's mode, and a replaced file keeps its own. Through a link, the
  // target is replaced and keeps its mode. A copy onto itself keeps both its data and its mode.
  const Case cases[] = {
      {dir / "new.pbk", dir / "new.pbk", 0604},
      {replaced, replaced, 0640},
      {dir / "link.pbk", linked, 0644},
      {source, source, 0604},  // onto itself
  };
  std::string error;
  for (const auto& c : cases) {
    ASSERT_TRUE(CopyFileAtomically(source, c.destination, error)) << error;
    EXPECT_EQ(ReadAll(c.file), bytes) << c.destination;
    struct stat from {
    }, to{};
    ASSERT_EQ(stat(source.c_str(), &from), 0);
    ASSERT_EQ(stat(c.file.c_str(), &to), 0);
    EXPECT_EQ(to.st_mtime, from.st_mtime) << c.destination;
    EXPECT_EQ(to.st_mode & 07777, c.mode) << c.destination;
  }
  // link.pbk must still be a symlink, not a regular file put over it.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.pbk"));
  // Only these five names remain after all four copies, so no case left a temporary file.
  EXPECT_EQ(Listing(dir),
            (std::vector<std::string>{"bank.$$$", "link.pbk", "new.pbk", "old.pbk", "real.pbk"}));
}

TEST(CopyFileAtomically, FailureLeavesTheDestinationAndSaysWhy) {
  TempDir dir;
  const std::string source = dir.Write("bank.$$$", std::string(2000, 'n'));
  const std::string destination = dir.Write("bank.pbk", "old contents");
  std::filesystem::create_directory(dir / "folder.pbk");
  std::string error;

  EXPECT_FALSE(CopyFileAtomically(dir / "missing.$$$", destination, error));
  // Each error names the path at fault, and a missing source is reported as "Cannot read" with its
  // path.
  EXPECT_NE(error.find("Cannot read " + (dir / "missing.$$$")), std::string::npos) << error;
  EXPECT_FALSE(CopyFileAtomically(source, dir / "folder.pbk", error));
  EXPECT_NE(error.find(dir / "folder.pbk"), std::string::npos) << error;
  EXPECT_FALSE(CopyFileAtomically(source, dir / "none/bank.pbk", error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  error.clear();
  // With a 100-byte file size limit, the 2000-byte copy cannot finish, and the error names the
  // destination.
  EXPECT_FALSE(
      WithFileSizeLimit(100, [&] { return CopyFileAtomically(source, destination, error); }));
  EXPECT_NE(error.find(destination), std::string::npos) << error;

  EXPECT_EQ(ReadAll(destination), "old contents");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.pbk"));
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"bank.$$$", "bank.pbk", "folder.pbk"}))
      << "no temporary file left";
}

TEST(RemoveFile, GoneOrSaysWhy) {
  TempDir dir;
  const std::string file = dir.Write("bank.BAK", "x");
  std::filesystem::create_directory(dir / "folder.BAK");
  std::string error;
  // Removing a file that is already gone counts as success. A directory is refused, and the error
  // says "Cannot delete" with its path.
  EXPECT_TRUE(RemoveFile(file, error));
  EXPECT_TRUE(RemoveFile(file, error)) << "already gone";
  EXPECT_FALSE(RemoveFile(dir / "folder.BAK", error));
  EXPECT_NE(error.find("Cannot delete " + (dir / "folder.BAK")), std::string::npos) << error;
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"folder.BAK"});
}

TEST(MoveFileAside, NeverReplacesAFile) {
  TempDir dir;
  const std::string from = dir.Write("bank.$$$", "left over");
  const std::string taken = dir.Write("bank-recovered-1.pbk", "older");
  std::string error;
  // The move fails when the target name is taken. errno is left at EEXIST for the caller, and the
  // existing file is untouched.
  EXPECT_FALSE(MoveFileAside(from, taken, error));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_NE(error.find(taken), std::string::npos) << error;
  // A free name succeeds, and the source file is gone afterwards.
  ASSERT_TRUE(MoveFileAside(from, dir / "bank-recovered-2.pbk", error)) << error;
  EXPECT_EQ(ReadAll(taken), "older");
  EXPECT_EQ(ReadAll(dir / "bank-recovered-2.pbk"), "left over");
  EXPECT_FALSE(std::filesystem::exists(from));
}

}  // namespace
}  // namespace pk
