// How user-named files of every kind are read and written: a regular file is replaced
// atomically, a stream (FIFO, terminal) is written into, anything that could block or
// never end is refused at once, and a read-only file is left as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/temporary_files.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using test::Listing;
using test::ReadAll;
using test::TempDir;
using namespace std::chrono_literals;

constexpr auto kPatience = 20s;  // a busy machine is slow, but a hang is far slower

// Reads a FIFO to its end on another thread, as a program at the other end of a pipe.
class FifoReader {
 public:
  explicit FifoReader(std::string path) : path_(std::move(path)) {
    got_ = std::async(std::launch::async, [this] {
      const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
      std::string bytes;
      char block[512];
      for (ssize_t n; fd >= 0 && (n = read(fd, block, sizeof block)) > 0;) {
        bytes.append(block, static_cast<std::size_t>(n));
      }
      if (fd >= 0) close(fd);
      return bytes;
    });
  }
  // What came through; a reader still waiting for a writer is let go first.
  std::string Bytes() {
    if (got_.wait_for(0s) != std::future_status::ready) {
      const int release = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (release >= 0) close(release);
    }
    if (got_.wait_for(kPatience) != std::future_status::ready) return "<reader hangs>";
    return got_.get();
  }

 private:
  std::string path_;
  std::future<std::string> got_;
};

// A pseudo-terminal made for the test, its far end raw, so that bytes pass as they are.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    name_ = ptsname(master_);
    slave_ = open(name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios modes{};
    tcgetattr(slave_, &modes);
    cfmakeraw(&modes);
    tcsetattr(slave_, TCSANOW, &modes);
  }
  ~Pty() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  const std::string& Name() const { return name_; }
  std::string Take(std::size_t count) {
    std::string bytes;
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (bytes.size() < count && std::chrono::steady_clock::now() < end) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char block[512];
      const ssize_t n = read(master_, block, sizeof block);
      if (n > 0) bytes.append(block, static_cast<std::size_t>(n));
    }
    return bytes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string name_;
};

const std::string kBytes = std::string("\xF0\x18\x04\x00\x01", 5) + std::string(10, '\n') + "\xF7";

TEST(UserFiles, StreamsAreWrittenIntoAndNeverReplaced) {
  TempDir dir;
  const std::string fifo = dir / "OUT.syx";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = dir / "link.syx";
  std::filesystem::create_symlink(fifo, link);
  for (const std::string& named : {fifo, link}) {
    FifoReader reader(fifo);
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(named, kBytes, error)) << named << ": " << error;
    EXPECT_EQ(reader.Bytes(), kBytes) << named;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << named;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << named;
  }
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"OUT.syx", "link.syx"}));

  Pty terminal;
  ASSERT_FALSE(terminal.Name().empty());
  std::string error;
  EXPECT_TRUE(WriteFileAtomically(terminal.Name(), kBytes, error)) << error;
  EXPECT_EQ(terminal.Take(kBytes.size()), kBytes);
  EXPECT_TRUE(std::filesystem::is_character_file(terminal.Name()));
}

// Even root, who may write anything, leaves a file without write permission alone.
TEST(UserFiles, ADirectoryOrAReadOnlyFileIsRefusedInOneLine) {
  struct Case {
    const char* name;
    mode_t mode;  // 0: a directory
    const char* says;
  };
  const Case cases[] = {
      {"B.syx", 0444, "B.syx: the file is read-only"},
      {"C.syx", 0555, "C.syx: the file is read-only"},
      {"D.syx", 0, "D.syx: it is a directory"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir / c.name;
    if (c.mode == 0) {
      std::filesystem::create_directory(path);
    } else {
      dir.Write(c.name, "old");
      ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    }
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_FALSE(CanReplaceFile(path, error)) << c.name;
    const std::string source = dir.Write("source", "new");
    EXPECT_FALSE(CopyFileAtomically(source, path, error)) << c.name;
    if (c.mode != 0) {
      EXPECT_EQ(ReadAll(path), "old") << c.name;
    }
    EXPECT_EQ(Listing(dir).size(), 2u) << "no temporary file left";
  }
}

TEST(UserFiles, ReadingRefusesAtOnceWhatMayNeverEnd) {
  TempDir dir;
  const std::string fifo = dir / "F.PBK";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, dir / "L.PBK");
  std::filesystem::create_directory(dir / "D.PBK");
  {
    const std::string big = dir.Write("Z.PBK", "");
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kMaxReadFileSize) + 1), 0);
  }
  dir.Write("S.PBK", std::string(100, 'x'));
  struct Case {
    const char* name;
    std::size_t limit;
    const char* says;  // nullptr: read
  };
  const Case cases[] = {
      {"F.PBK", kMaxReadFileSize, "F.PBK: it is a FIFO, not a regular file"},
      {"L.PBK", kMaxReadFileSize, "L.PBK: it is a FIFO, not a regular file"},
      {"D.PBK", kMaxReadFileSize, "D.PBK: it is a directory, not a regular file"},
      {"Z.PBK", kMaxReadFileSize, "Z.PBK: it is larger than 8 MiB"},
      {"S.PBK", 99, "S.PBK: it is larger than 99 bytes"},
      {"S.PBK", 100, nullptr},
  };
  for (const Case& c : cases) {
    // On another thread, so that a read that blocks fails the test instead of hanging it.
    auto read = std::async(std::launch::async, [&] {
      std::string bytes;
      std::string error;
      const bool ok = ReadWholeFile(dir / c.name, bytes, error, c.limit);
      return std::make_pair(ok, error);
    });
    if (read.wait_for(kPatience) != std::future_status::ready) {
      // The reader waits for a writer: one that comes and goes lets it end.
      const int release = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (release >= 0) close(release);
      FAIL() << c.name << " blocks";
    }
    const auto [ok, error] = read.get();
    EXPECT_EQ(ok, c.says == nullptr) << c.name;
    if (c.says != nullptr) {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

// The PID of a process that has ended.
pid_t GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(UserFiles, AWriteRemovesTemporaryFilesOfEndedRuns) {
  TempDir dir;
  const std::string gone = ".B.syx.tmp" + std::to_string(GonePid()) + "-1";
  const std::string running = ".B.syx.tmp" + std::to_string(getpid()) + "-900";
  const std::vector<std::string> kept = {running, ".B.syx.tmp12x-1", ".notes", "B.syx.tmp1-1"};
  dir.Write(gone, std::string(265, 'x'));
  for (const auto& name : kept) dir.Write(name, "keep");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir / "OTHER.syx", "new", error)) << error;
  std::vector<std::string> expected = kept;
  expected.push_back("OTHER.syx");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(dir), expected);
}

// A run ended by a signal in the middle of a replace leaves no temporary file behind.
TEST(UserFiles, AnEndingSignalRemovesThePendingTemporaryFile) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    TempDir dir;
    const std::string temporary = dir / ".B.syx.tmp1-1";
    const pid_t child = fork();
    if (child == 0) {
      const TemporaryFileCleanup cleanup;
      NotePendingTemporaryFile(temporary);
      const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT, 0600);
      if (fd < 0) _exit(3);
      raise(sig);
      _exit(4);  // not reached: the signal ends the run
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << " " << status;
    EXPECT_TRUE(Listing(dir).empty()) << sig;
  }
}

}  // namespace
}  // namespace pk
