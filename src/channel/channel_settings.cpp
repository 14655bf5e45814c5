/*
 * Builds the hex message strings that put a channel record on the board: a parameter change for
 * the switch and control changes for volume, pan and the two controller pairs. ChannelMessages
 * puts them together in that order, and the channel loop that sends all channels uses it.
 * ChannelOf gives access to records 0 to 16 by index.
 */
#include "channel/channel_settings.h"

#include <cstdio>

#include "preset/dump_layout.h"

namespace pk {
namespace {

// The board's parameters 384 to 399 switch channels 1 to 16 on and off.
constexpr int kFirstEnableParameter = 383;

std::string TwoHexDigits(int value) {
  char digits[3];
  // The mask keeps every result at two digits, which fit the three-byte buffer with its
  // terminator.
  std::snprintf(digits, sizeof digits, "%02X", value & 0xFF);
  return digits;
}

std::size_t Index(int channel) {
  return static_cast<std::size_t>(channel);
}

}  // namespace

ChannelSettings DefaultChannelSettings() {
  return ChannelSettings{};
}

ChannelRecord& ChannelOf(ChannelSettings& settings, int channel) {
  // at() accepts 0, the defaults, and throws std::out_of_range above 16.
  return settings.at(Index(channel));
}

const ChannelRecord& ChannelOf(const ChannelSettings& settings, int channel) {
  return settings.at(Index(channel));
}

std::string ChannelParamHex(int parameter) {
  return TwoHexDigits(parameter % kSevenBits) + TwoHexDigits(parameter / kSevenBits);
}

char ChannelStatusDigit(int channel) {
  // Channel 1 gives '0' and 16 gives 'F'; the mask wraps other numbers into the same sixteen
  // digits.
  return "0123456789ABCDEF"[(channel - 1) & 0xF];
}

std::string EnableMessage(const ChannelRecord& record, int channel) {
  // Channel 3 uses parameter 383 + 3 = 386, split by ChannelParamHex, followed by the record's
  // four switch digits.
  return "F018040003" + ChannelParamHex(kFirstEnableParameter + channel) + record.enable + "F7";
}

std::string ControlMessage(int channel, const std::string& controllerAndValue) {
  // Channel 3 with "0764" gives "B20764".
  return std::string("B") + ChannelStatusDigit(channel) + controllerAndValue;
}

std::vector<std::string> ChannelMessages(const ChannelRecord& record, int channel) {
  return {EnableMessage(record, channel), ControlMessage(channel, record.volume),
          ControlMessage(channel, record.pan),
          ControlMessage(channel, record.controller1 + record.amount1),
          ControlMessage(channel, record.controller2 + record.amount2)};
}

}  // namespace pk
