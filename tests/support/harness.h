#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "support/fakes.h"

namespace pk::test {

// The whole program against a headless terminal, a fake clock, a MIDI capture and a
// fake process runner:
//
//   Harness h;
//   h.Keys({key::kDown, key::kEnter});
//   h.Run();                      // until the script is used up or the program ends
//   EXPECT_EQ(h.Row(12), "...");
class Harness {
 public:
  Harness();

  // Queues keys; Type queues each character of the text as a typed key.
  void Keys(std::initializer_list<Key> keys);
  void Type(std::string_view text);

  // Turns MIDI output on, into the capture.
  void EnableMidi();

  // Runs the program (start-up, main loop). Returns true when it ended by itself,
  // false when the key script ran out first.
  bool Run();
  // Runs any piece of program code the same way.
  template <typename F>
  bool RunCode(F&& code) {
    try {
      code();
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  // Screen access, rows and columns 1-based.
  std::string Row(int row) const;         // the row as UTF-8, trailing blanks kept
  std::string RowTrimmed(int row) const;  // without trailing blanks
  std::string Text(int row, int column, int length) const;
  std::string ShownRow(int row) const;  // as the terminal last showed it, trimmed
  int Attr(int row, int column) const;
  std::string Dump() const;  // all 25 rows, one per line

  std::vector<std::uint8_t> MidiBytes() const { return midiLog->Bytes(); }

  HeadlessTerminal terminal;
  FakeClock clock;
  FakeRunner runner;
  std::shared_ptr<CapturePort::Log> midiLog = std::make_shared<CapturePort::Log>();
  Context ctx{terminal, clock, runner};
  int exitStatus = -1;
};

}  // namespace pk::test
