#include "midi/midi_framer.h"

#include "preset/dump_layout.h"

namespace pk {
namespace {

// Whole length of a message by its status byte; 0 for SysEx, which runs to F7.
std::size_t MessageLength(std::uint8_t status) {
  if (status < 0xF0) {
    const int kind = status >> 4;
    return kind == 0xC || kind == 0xD ? 2 : 3;
  }
  switch (status) {
    case 0xF1:  // time code quarter frame
    case 0xF3:  // song select
      return 2;
    case 0xF2:  // song position
      return 3;
    case kSysExStart:
      return 0;
    default:
      return 1;
  }
}

}  // namespace

std::vector<MidiFramer::Message> MidiFramer::Add(std::span<const std::uint8_t> bytes) {
  std::vector<Message> out;
  for (const std::uint8_t b : bytes) {
    if (b >= 0xF8) {  // real-time bytes may appear anywhere and stand alone
      out.push_back({b});
      continue;
    }
    if (inSysEx_) {
      if (b < 0x80 || b == kSysExEnd) {
        message_.push_back(b);
        if (b == kSysExEnd) {
          out.push_back(std::move(message_));
          message_.clear();
          inSysEx_ = false;
        }
        continue;
      }
      // A status byte ends a SysEx that never got its F7; pass on what came.
      out.push_back(std::move(message_));
      message_.clear();
      inSysEx_ = false;
    }
    if (b >= 0x80) {
      StartStatus(b, out);
      continue;
    }
    if (message_.empty()) {
      if (runningStatus_ == 0) continue;  // a data byte with no status
      message_.push_back(runningStatus_);
      expected_ = MessageLength(runningStatus_);
    }
    message_.push_back(b);
    if (message_.size() == expected_) {
      out.push_back(std::move(message_));
      message_.clear();
    }
  }
  return out;
}

void MidiFramer::StartStatus(std::uint8_t status, std::vector<Message>& out) {
  message_.clear();  // an unfinished channel message cannot be sent
  runningStatus_ = status < 0xF0 ? status : 0;
  if (status == kSysExEnd) return;  // an F7 with no F0 before it
  message_.push_back(status);
  if (status == kSysExStart) {
    inSysEx_ = true;
    return;
  }
  expected_ = MessageLength(status);
  if (expected_ == 1) {
    out.push_back(std::move(message_));
    message_.clear();
  }
}

}  // namespace pk
