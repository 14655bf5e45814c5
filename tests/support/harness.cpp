#include "support/harness.h"

#include "app/global_keys.h"
#include "app/midi_setup.h"
#include "app/program.h"

namespace pk::test {

Harness::Harness() {
  InstallGlobalKeys(ctx);
}

void Harness::EnableMidi() {
  SoundLayerHarness::EnableMidi();
  ctx.foot.SetBase(MidiOutputFootText(ctx.midi));
}

bool Harness::Run() {
  // The foot line as the start-up leaves it.
  ctx.foot.SetBase(MidiOutputFootText(ctx.midi));
  return RunCode([&] { exitStatus = RunProgram(ctx); });
}

}  // namespace pk::test
