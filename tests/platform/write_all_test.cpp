/*
 * Checks that WriteAll keeps writing until every byte is out, returns true for an empty buffer,
 * and on failure returns false with errno set to the reason, even after part of the data went
 * through.
 */
#include "platform/write_all.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace pk {
namespace {

TEST(WriteAll, DeliversMoreThanAPipeHoldsAtOnce) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The i * 7 pattern makes a dropped, repeated or reordered block show up in the final
  // comparison.
  std::string bytes(300'000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::string received;
  // The pipe must be drained while WriteAll runs, or the write would block for good once the pipe
  // is full.
  std::thread reader([&] {
    char block[4096];
    ssize_t n;
    while ((n = read(fds[0], block, sizeof block)) > 0) {
      received.append(block, static_cast<std::size_t>(n));
    }
  });
  EXPECT_TRUE(WriteAll(fds[1], bytes));
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes";
}

TEST(WriteAll, ReportsAShortWriteWithTheReason) {
  EXPECT_TRUE(WriteAll(-1, ""));  // nothing to write, nothing tried

  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  errno = 0;
  EXPECT_FALSE(WriteAll(full, "data"));
  EXPECT_EQ(errno, ENOSPC);
  close(full);

  // The file size limit takes the first 100 bytes, then refuses the rest.
  test::TempDir dir;
  const std::string path = dir / "limited";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Ignoring SIGXFSZ makes the write past the limit fail with EFBIG instead of the signal ending
  // the test process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteAll(fd, std::string(1000, 'n'));
  // errno is saved before setrlimit and signal can overwrite it, and the limit is restored before
  // any EXPECT, so a failing check still leaves it as it was.
  const int reason = errno;
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  close(fd);
  EXPECT_FALSE(written);
  EXPECT_EQ(reason, EFBIG);
  EXPECT_EQ(test::ReadAll(path), std::string(100, 'n'));
}

}  // namespace
}  // namespace pk
