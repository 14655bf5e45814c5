#pragma once

#include "app/context.h"
#include "support/sound_harness.h"

namespace pk::test {

// The whole program against a headless terminal, a fake clock, a MIDI capture and a
// fake process runner, with the program-wide keys installed:
//
//   Harness h;
//   h.Keys({key::kDown, key::kEnter});
//   h.Run();                      // until the script is used up or the program ends
//   EXPECT_EQ(h.Row(12), "...");
class Harness : public SoundLayerHarness<Context> {
 public:
  Harness();

  // Turns MIDI output on, into the capture, and shows it in the foot line.
  void EnableMidi();

  // Runs the program (start-up, main loop). Returns true when it ended by itself,
  // false when the key script ran out first.
  bool Run();

  int exitStatus = -1;
};

}  // namespace pk::test
