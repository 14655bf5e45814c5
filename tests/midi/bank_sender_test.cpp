#include "midi/bank_sender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "midi/midi_out.h"
#include "support/fakes.h"

namespace pk {
namespace {

std::string Block(char first, char fill) {
  std::string block(265, fill);
  block.front() = first;
  block.back() = '\xF7';
  return block;
}

TEST(BankSender, SendableDumpsAreTheWholeBlocksStartingWithF0) {
  const std::string a = Block('\xF0', 'a');
  const std::string damaged = Block('\x00', 'd');
  const std::string b = Block('\xF0', 'b');
  // A cut-off dump would leave the board waiting for its F7.
  const std::string cut = Block('\xF0', 'c').substr(0, 200);
  const std::string bank = a + damaged + b + cut;
  const auto dumps = SendableDumps(bank);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0], a);
  EXPECT_EQ(dumps[1], b);
  EXPECT_TRUE(SendableDumps("").empty());
}

struct SenderDesk {
  SenderDesk() { out.Attach(std::make_unique<test::CapturePort>(log), 0x330); }
  test::FakeClock clock;
  std::shared_ptr<test::CapturePort::Log> log = std::make_shared<test::CapturePort::Log>();
  MidiOut out{clock};
};

TEST(BankSender, StopsBetweenDumpsWhenAskedOrWhenThePortFails) {
  const std::string bank = Block('\xF0', 'a') + Block('\xF0', 'b') + Block('\xF0', 'c');
  const auto dumps = SendableDumps(bank);
  {
    SenderDesk desk;
    const auto result = SendDumps(desk.out, dumps, [](std::size_t sent) { return sent < 2; });
    EXPECT_EQ(result.sent, 2u);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(desk.log->Bytes().size(), 530u);
  }
  {
    SenderDesk desk;
    desk.log->onSend = [&](const std::vector<std::uint8_t>&) { desk.log->failNextSend = true; };
    const auto result = SendDumps(desk.out, dumps, {});
    EXPECT_EQ(result.sent, 1u);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(desk.out.Enabled());
  }
  {
    SenderDesk desk;
    const auto result = SendDumps(desk.out, dumps, [](std::size_t) { return true; });
    EXPECT_EQ(result.sent, 3u);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(desk.log->Bytes().size(), 795u);
  }
}

TEST(BankSender, CableTimeOfAWholeBankIsAboutTwentyTwoSeconds) {
  EXPECT_EQ(CableSeconds(256 * 265), 22);
  EXPECT_EQ(CableSeconds(0), 0);
  EXPECT_EQ(CableSeconds(1), 1);
}

}  // namespace
}  // namespace pk
