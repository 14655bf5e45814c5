/*
 * Checks the two helpers that channel messages are built from: splitting a parameter number into
 * hex halves, and the messages that set one channel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/channel_settings.h"

namespace pk {
namespace {

TEST(ChannelSettings, ParamHexSplitsIntoSevenBitHalves) {
  struct Case {
    int parameter;
    const char* hex;
  };
  // 200 is 72 + 128: the high half is 1 even though 200 / 128 is nearer 2.
  const Case cases[] = {{384, "0003"}, {399, "0F03"}, {127, "7F00"}, {200, "4801"}, {0, "0000"}};
  // The low seven bits come first: 399 is 15 + 3 × 128, giving 0F then 03.
  for (const auto& c : cases) EXPECT_EQ(ChannelParamHex(c.parameter), c.hex) << c.parameter;
}

TEST(ChannelSettings, MessagesOfAChannel) {
  ChannelRecord record;
  record.enable = "0000";
  record.controller1 = "5B";
  record.amount1 = "28";
  record.controller2 = "07";
  record.amount2 = "00";
  const std::vector<std::string> expected = {
      "F018040003"
      "0F03"
      "0000"
      "F7",
      "BF0764", "BF0A40", "BF5B28", "BF0700"};
  // Channel 16 uses status BF and parameter 399, and the switch message carries its enable field.
  EXPECT_EQ(ChannelMessages(record, 16), expected);
  // A default record is switched on, and its message enables channel 1.
  EXPECT_EQ(ChannelMessages(ChannelRecord{}, 1).front(), "F01804000300030100F7");
}

}  // namespace
}  // namespace pk
