#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "cli_run.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using test::FileBytes;
using test::Fixture;
using test::kDump;

// Polls a file until it holds `text`, up to a generous limit for a busy machine.
bool WaitForText(const std::string& path, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    if (FileBytes(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The child's exit status, waited for up to a generous limit; a child still running then
// (or when the test stops early) is killed, so that no listener outlives the test.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  std::optional<int> Wait() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }

 private:
  pid_t pid_;
};

// The program listens on a FIFO as its input port; a Ctrl-C-like ending signal ends the
// receive and the bank holds what arrived, minus the dump with a wrong checksum.
TEST(ReceiveCommand, ListensUntilStoppedAndWritesWhatArrived) {
  const test::TempDir dir;
  const std::string fifo = dir / "in";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string bank = FileBytes(Fixture("Proteus1Presets.syx"));
  std::string stream = bank;
  stream[5 * kDump + 263] = static_cast<char>(stream[5 * kDump + 263] ^ 1);
  stream.insert(10 * kDump, "\x90\x3C\x40\xF8");

  const std::string errPath = dir / "err";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    const std::string out = dir / "NEW.PBK";
    const std::string in = "file:" + fifo;
    execl(PK_BINARY, "pkeeper", "receive", "--midi-in", in.c_str(), "-o", out.c_str(), nullptr);
    _exit(127);
  }
  Child listener(child);
  ASSERT_TRUE(WaitForText(errPath, "listening on")) << FileBytes(errPath);
  {
    const int fd = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, stream.data(), stream.size()), static_cast<ssize_t>(stream.size()));
    close(fd);
  }
  ASSERT_TRUE(WaitForText(errPath, "received 63 ")) << FileBytes(errPath);
  kill(child, SIGTERM);
  const std::optional<int> ended = listener.Wait();
  ASSERT_TRUE(ended.has_value()) << "the receive did not end on SIGTERM";
  const int status = *ended;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "a refused dump makes the receive fail";

  std::string expected = bank;
  expected.erase(5 * kDump, kDump);
  EXPECT_EQ(FileBytes(dir / "NEW.PBK"), expected);
  EXPECT_FALSE(FileExists(dir / "NEW.$$$"));
  const std::string err = FileBytes(errPath);
  EXPECT_NE(err.find("pkeeper: refused preset 69 "), std::string::npos) << err;
  EXPECT_NE(err.find("checksum"), std::string::npos) << err;
  EXPECT_NE(err.find("1 other message(s) ignored"), std::string::npos) << err;
}

}  // namespace
}  // namespace pk
