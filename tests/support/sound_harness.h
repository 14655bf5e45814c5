#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "midi/port_finder.h"
#include "sound/sound_context.h"
#include "support/capture_port.h"
#include "support/ui_harness.h"

namespace pk::test {

// A context with sounds (SoundContext and the ones built on it) on the fakes, its MIDI
// output turned on into a capture by EnableMidi.
template <typename Ctx>
class SoundLayerHarness : public LayerHarness<Ctx> {
 public:
  SoundLayerHarness() { this->ctx.settings.programDirectory = "./"; }

  void EnableMidi() {
    this->ctx.settings.dataPort = kAssumedDataPort;
    this->ctx.midi.Attach(std::make_unique<CapturePort>(midiLog), kAssumedDataPort);
  }

  std::vector<std::uint8_t> MidiBytes() const { return midiLog->Bytes(); }

  std::shared_ptr<CapturePort::Log> midiLog = std::make_shared<CapturePort::Log>();
};

using SoundHarness = SoundLayerHarness<SoundContext>;

}  // namespace pk::test
