#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "midi/midi_port.h"

namespace pk::test {

// Keeps every message sent, in order.
class CapturePort final : public MidiPort {
 public:
  struct Log {
    std::vector<std::vector<std::uint8_t>> messages;
    int resets = 0;
    bool failNextSend = false;
    // For each Drain, how many messages had been kept by then.
    std::vector<std::size_t> drainedAfter;
    // Called with each message kept, to look at the program in the middle of its work.
    std::function<void(const std::vector<std::uint8_t>&)> onSend;
    std::vector<std::uint8_t> Bytes() const;
  };
  explicit CapturePort(std::shared_ptr<Log> log) : log_(std::move(log)) {}

  std::string Name() const override { return "capture"; }
  bool Send(std::span<const std::uint8_t> bytes, std::string& error) override;
  void Reset() override { ++log_->resets; }
  void Drain() override { log_->drainedAfter.push_back(log_->messages.size()); }

 private:
  std::shared_ptr<Log> log_;
};

}  // namespace pk::test
