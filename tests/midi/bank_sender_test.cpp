#include "midi/bank_sender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "midi/midi_out.h"
#include "preset/bank_fixture.h"
#include "support/capture_port.h"
#include "support/fakes.h"

namespace pk {
namespace {

// A well-formed dump of its own fill.
std::string Block(char fill) {
  std::string block(265, fill);
  block.replace(0, 5, std::string_view("\xF0\x18\x04\x00\x01", 5));
  block.back() = '\xF7';
  return block;
}

// The real bank with one dump spoilt in each way that check reports: a status byte
// inside (position 10, as `check` counts it too), an F7 overwritten, a foreign header,
// and a cut-off tail. Only the sound dumps are sendable, in file order; each other block
// is named by its position.
TEST(BankSender, HoldsBackEveryBlockThatIsNoWellFormedDump) {
  const auto real = test::ReadBytes(test::ProteusFixture("Proteus1XRPresets.syx"));
  std::string bank(real.begin(), real.end());
  bank[2415] = '\x85';
  bank[20 * 265 - 1] = 0x00;
  bank[100 * 265 + 2] = 0x05;
  bank += bank.substr(0, 30);
  const SortedBank sorted = SortBank(bank);
  ASSERT_EQ(sorted.dumps.size(), 253u);
  std::string sent;
  for (const std::string_view dump : sorted.dumps) sent += dump;
  std::string expected;
  for (std::size_t k = 1; k <= 256; ++k) {
    if (k != 10 && k != 20 && k != 101) expected += bank.substr((k - 1) * 265, 265);
  }
  EXPECT_TRUE(sent == expected);
  std::vector<std::string> named;
  for (const HeldBackBlock& block : sorted.heldBack) named.push_back(HeldBackText(block));
  EXPECT_EQ(named, (std::vector<std::string>{
                       "position 10 has a data byte with the top bit set",
                       "position 20 has no F7 at its end",
                       "position 101 has a header other than F0 18 04 <device> 01",
                       "position 257 is cut off after 30 bytes",
                   }));
  EXPECT_TRUE(SortBank("").dumps.empty());
  EXPECT_TRUE(SortBank("").heldBack.empty());
}

struct SenderDesk {
  SenderDesk() { out.Attach(std::make_unique<test::CapturePort>(log), 0x330); }
  test::FakeClock clock;
  std::shared_ptr<test::CapturePort::Log> log = std::make_shared<test::CapturePort::Log>();
  MidiOut out{clock};
};

TEST(BankSender, StopsBetweenDumpsWhenAskedOrWhenThePortFails) {
  const std::string bank = Block('a') + Block('b') + Block('c');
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
