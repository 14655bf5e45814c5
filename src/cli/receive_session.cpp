#include "cli/receive_session.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/bank_check.h"
#include "cli/commands.h"
#include "midi/bank_sender.h"
#include "platform/file_system.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"

namespace pk {
namespace {

bool IsDumpHeader(const std::vector<std::uint8_t>& m) {
  return HasDumpHeader(m);
}

// "preset 64 "Piano"": as much of the dump's number and name as arrived.
std::string DumpTitle(const std::vector<std::uint8_t>& m) {
  if (m.size() <= kDumpNumberAt + 1) return "a dump";
  std::string title = "preset " + std::to_string(m[kDumpNumberAt] + 128 * m[kDumpNumberAt + 1]);
  if (m.size() >= kDumpNameAt + kDumpNameBytes) {
    const std::string bytes(m.begin() + kDumpNameAt, m.begin() + kDumpNameAt + kDumpNameBytes);
    title += " \"" + NameFromDump(bytes) + "\"";
  }
  return title;
}

// The errors the bank checker finds in the one message, joined; empty when it is a whole,
// right dump. Warnings (a preset number unlike the position) do not count here: a
// received dump has no position yet.
std::string DumpErrors(const std::vector<std::uint8_t>& m) {
  const std::string_view bytes(reinterpret_cast<const char*>(m.data()), m.size());
  const BankReport report = CheckBank(bytes);
  std::string errors;
  for (const DumpReport& dump : report.dumps) {
    for (const DumpProblem& problem : dump.problems) {
      if (!problem.error) continue;
      errors += (errors.empty() ? "" : ", ") + problem.text;
    }
  }
  return errors;
}

}  // namespace

std::vector<std::uint8_t> PresetRequest(int device, int number) {
  return {0xF0,
          0x18,
          0x04,
          static_cast<std::uint8_t>(device & 0x7F),
          0x00,
          static_cast<std::uint8_t>(number & 0x7F),
          static_cast<std::uint8_t>((number >> 7) & 0x7F),
          0xF7};
}

std::string PresetNumberList(const std::vector<int>& numbers) {
  std::string text;
  for (const int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

std::string ReceiveWorkingPath(const std::string& bankPath) {
  return WithoutExtension(bankPath) + ".$$$";
}

ReceiveSession::ReceiveSession(std::string bankPath)
    : bankPath_(std::move(bankPath)),
      workingPath_(ReceiveWorkingPath(bankPath_)),
      assembler_(kDumpBytes) {}

bool ReceiveSession::Start(std::string& error) {
  const int fd = open(workingPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Opening the bank of its name would recover it, but there may be no such bank;
    // the file holds whole dumps, so renaming it always keeps them.
    error = errno == EEXIST ? workingPath_ +
                                  " is already there, left by an earlier receive or edit: "
                                  "rename it to a .PBK name to keep what it holds, or remove it"
                            : workingPath_ + ": " + std::strerror(errno);
    return false;
  }
  workingCopy_.Adopt(fd);
  return true;
}

void ReceiveSession::Take(std::span<const std::uint8_t> bytes) {
  assembler_.Feed(bytes);
  while (const auto event = assembler_.Next()) Judge(*event);
}

void ReceiveSession::Judge(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::Other || !IsDumpHeader(event.bytes)) {
    ++tally_.ignored;
    return;
  }
  if (event.bytes.size() > kDumpNumberAt + 1) {
    const int number = event.bytes[kDumpNumberAt] + 128 * event.bytes[kDumpNumberAt + 1];
    answered_.insert(number);
    // A late answer is no missing one.
    std::erase(tally_.missing, number);
  }
  const std::string errors = event.kind == InputEvent::Kind::TooLong
                                 ? "is " + std::to_string(event.length) + " bytes long, not 265"
                                 : DumpErrors(event.bytes);
  if (!errors.empty()) {
    tally_.refused.push_back(DumpTitle(event.bytes) + ": " + errors);
    return;
  }
  Accept(event.bytes);
}

void ReceiveSession::Accept(const std::vector<std::uint8_t>& dump) {
  if (workingCopy_.IsOpen() && tally_.workingCopyError.empty() &&
      !workingCopy_.WriteAt(static_cast<std::int64_t>(bank_.size()), dump)) {
    tally_.workingCopyError = workingPath_ + ": could not be written";
  }
  bank_.append(dump.begin(), dump.end());
  ++tally_.accepted;
  tally_.lastName = DumpTitle(dump);
}

bool ReceiveSession::Finish(std::string& error) {
  if (tally_.accepted == 0) {
    error = "no preset dump arrived; " + bankPath_ + " was not written";
  } else if (!WriteFileAtomically(bankPath_, bank_, error)) {
    // The working copy stays: it is all there is of what arrived.
    workingCopy_.Close();
    error = bankPath_ + ": " + error + "; what arrived is in " + workingPath_;
    return false;
  }
  workingCopy_.Close();
  std::string removeError;
  if (!RemoveFile(workingPath_, removeError) && error.empty()) error = removeError;
  return tally_.accepted > 0 && error.empty();
}

}  // namespace pk
