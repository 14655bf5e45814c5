#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace pk {

// One channel's settings as the board's messages carry them: upper-case hex digits.
struct ChannelRecord {
  std::string enable = "0100";  // parameter field, low 7-bit byte first: 1 on, 0 off
  std::string volume = "0764";  // controller 07, then the value
  std::string pan = "0A40";     // controller 0A, then the value
  std::string controller1 = "00";
  std::string amount1 = "00";
  std::string controller2 = "00";
  std::string amount2 = "00";

  bool operator==(const ChannelRecord&) const = default;
};

inline constexpr int kChannelCount = 16;

// Record 0 is the defaults that F7 copies and is never edited; records 1 to 16 belong to
// MIDI channels 1 to 16.
using ChannelSettings = std::array<ChannelRecord, kChannelCount + 1>;

// All 17 records at their defaults.
ChannelSettings DefaultChannelSettings();

// The record of channel n (1 to 16).
ChannelRecord& ChannelOf(ChannelSettings& settings, int channel);
const ChannelRecord& ChannelOf(const ChannelSettings& settings, int channel);

// Four hex digits of a board parameter number: its low 7 bits, then the bits above.
std::string ChannelParamHex(int parameter);

// The hex digit of channel n in a status byte: "0" to "F".
char ChannelStatusDigit(int channel);

// The channel's on/off switch as a parameter change.
std::string EnableMessage(const ChannelRecord& record, int channel);
// A control change on the channel: controller and value as four hex digits.
std::string ControlMessage(int channel, const std::string& controllerAndValue);

// Every message that puts the channel's settings on the board: the switch, volume, pan
// and both controllers with their amounts.
std::vector<std::string> ChannelMessages(const ChannelRecord& record, int channel);

}  // namespace pk
