/*
 * Stores each message the program sends in a log it shares with the test, fails one send with an
 * error text when failNextSend is set, and calls the onSend hook after each message it keeps.
 */
#include "support/capture_port.h"

namespace pk::test {

std::vector<std::uint8_t> CapturePort::Log::Bytes() const {
  std::vector<std::uint8_t> all;
  for (const auto& m : messages) all.insert(all.end(), m.begin(), m.end());
  return all;
}

bool CapturePort::Send(std::span<const std::uint8_t> bytes, std::string& error) {
  if (log_->failNextSend) {
    log_->failNextSend = false;
    error = "device unplugged";
    return false;
  }
  log_->messages.emplace_back(bytes.begin(), bytes.end());
  if (log_->onSend) log_->onSend(log_->messages.back());
  return true;
}

}  // namespace pk::test
