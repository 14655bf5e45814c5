/*
 * Feed hands each byte to FeedByte, which drops real-time bytes, collects a SysEx message in
 * sysEx_ until F7 or another status byte ends it, and counts the data bytes any other message
 * still needs. Finished messages are appended to events_, which Next hands out in order and
 * empties once all are taken.
 */
#include "midi/sysex_assembler.h"

#include "midi/midi_status.h"
#include "preset/dump_layout.h"

namespace pk {
namespace {

constexpr std::uint8_t kRealTimeFirst = 0xF8;

}  // namespace

void SysExAssembler::Feed(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) FeedByte(byte);
}

std::optional<InputEvent> SysExAssembler::Next() {
  if (nextEvent_ >= events_.size()) {
    events_.clear();
    nextEvent_ = 0;
    return std::nullopt;
  }
  return std::move(events_[nextEvent_++]);
}

void SysExAssembler::FeedByte(std::uint8_t byte) {
  if (byte >= kRealTimeFirst) return;
  if (byte == kSysExEnd) {
    if (inSysEx_) {
      ++sysExLength_;
      if (sysEx_.size() < limit_) sysEx_.push_back(byte);
      // sysExLength_ counts every byte while sysEx_ stops at limit_: with limit 4, F0 01 02 03 04
      // F7 gives length 6, so TooLong with bytes F0 01 02 03.
      EndSysEx(sysExLength_ > limit_ ? InputEvent::Kind::TooLong : InputEvent::Kind::SysEx);
    } else {
      events_.push_back({InputEvent::Kind::Other, {byte}, 1});
    }
    runningStatus_ = 0;
    return;
  }
  if (byte >= 0x80) {
    if (inSysEx_) EndSysEx(InputEvent::Kind::Cut);
    if (byte == kSysExStart) {
      inSysEx_ = true;
      sysEx_.assign(1, byte);
      sysExLength_ = 1;
      runningStatus_ = 0;
      dataWanted_ = 0;
      other_.clear();
      return;
    }
    StartChannelMessage(byte);
    return;
  }
  if (inSysEx_) {
    ++sysExLength_;
    if (sysEx_.size() < limit_) sysEx_.push_back(byte);
    return;
  }
  // A data byte with no message pending starts another message of the running status, or stands
  // alone as Other when there is none.
  if (dataWanted_ == 0) {
    if (runningStatus_ == 0) {
      events_.push_back({InputEvent::Kind::Other, {byte}, 1});
      return;
    }
    StartChannelMessage(runningStatus_);
  }
  other_.push_back(byte);
  if (--dataWanted_ == 0) events_.push_back({InputEvent::Kind::Other, other_, other_.size()});
}

void SysExAssembler::EndSysEx(InputEvent::Kind kind) {
  events_.push_back({kind, std::move(sysEx_), sysExLength_});
  sysEx_.clear();
  sysExLength_ = 0;
  inSysEx_ = false;
}

void SysExAssembler::StartChannelMessage(std::uint8_t status) {
  // Only statuses below F0 become running status; a system common status cancels it.
  runningStatus_ = status < 0xF0 ? status : 0;
  dataWanted_ = MidiMessageLength(status) - 1;
  other_.assign(1, status);
  if (dataWanted_ == 0) events_.push_back({InputEvent::Kind::Other, other_, 1});
}

}  // namespace pk
