#include "sound/audition.h"

#include <array>
#include <cstdio>

#include "midi/midi_out.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"
#include "preset/preset_state.h"
#include "sound/external_programs.h"
#include "sound/sound_context.h"

namespace pk {
namespace {

// The audition preset, 16 bytes a row; "IIII" stands for the instrument word.
constexpr std::array<std::string_view, 19> kAuditionPresetRows = {
    "F0180400010000410063006F00750073",  // header, preset 0, name "Acoust Grand"
    "00740020004700720061006E0064007F",
    "7F7F7F7F7F00000000000000007F007F",
    "007F007F00",
    "IIII",  // bytes 54-55: primary instrument
    "000000000000690000",
    "00000000007F00000029004D00000012",
    "0001000000000000000000000000007F",
    "7F7F007B7F000000007F000000000000",
    "00630000000000000000000000000000",
    "0040000001400001003C000000000000",
    "0001003C000000000000000000000000",
    "00000063000000000001000000010001",
    "00010001000400000000000000000000",
    "007F0040004000400040004000000001",
    "00070002000500060008000900010011",
    "00010000000000000000000000010000",
    "00000020007F007F007F000C000D0005",
    "003C00000000001DF7",  // checksum (set for the instrument), end of SysEx
};

constexpr std::string_view kPlayingText = "Playing the test phrase... (any key is kept)";
constexpr std::string_view kNothingToPlayText = "MIDI output is off: nothing to play.";

struct Step {
  std::array<int, 3> notes;  // 0: unused
  int hold;                  // LineDelay count while the notes sound
  int rest;                  // LineDelay count after they end
};

// Rising line, falling line, the chord three times, the closing chord.
constexpr std::array<Step, 18> kTestPattern = {{
    {{36, 0, 0}, 300, 0},
    {{41, 0, 0}, 300, 0},
    {{46, 0, 0}, 300, 0},
    {{51, 0, 0}, 300, 0},
    {{56, 0, 0}, 300, 0},
    {{61, 0, 0}, 300, 0},
    {{66, 0, 0}, 300, 50},
    {{66, 0, 0}, 100, 0},
    {{61, 0, 0}, 100, 0},
    {{56, 0, 0}, 100, 0},
    {{51, 0, 0}, 100, 0},
    {{46, 0, 0}, 100, 0},
    {{41, 0, 0}, 100, 0},
    {{36, 0, 0}, 100, 300},
    {{65, 69, 72}, 200, 200},
    {{65, 69, 72}, 200, 200},
    {{65, 69, 72}, 200, 200},
    {{64, 67, 72}, 500, 0},
}};

}  // namespace

std::string AuditionPreset(std::string_view instrumentWord) {
  std::string word(instrumentWord.substr(0, 4));
  word.resize(4, '0');
  std::string hex;
  for (const auto row : kAuditionPresetRows) hex += row == "IIII" ? std::string_view(word) : row;
  std::string dump = HexToBytes(hex);
  AsDumpBytes(dump)[kDumpChecksumAt] = DumpChecksum(dump);
  return BytesToHex(dump);
}

std::string InstrumentWordHex(int sample) {
  if (sample <= 0 || sample > 255) return "0000";
  char word[5];
  std::snprintf(word, sizeof word, "%02X%s", sample < 128 ? sample : sample - 128,
                sample < 128 ? "0A" : "0B");
  return word;
}

bool CanAudition(SoundContext& ctx) {
  if (ctx.midi.Enabled()) return true;
  ctx.foot.ShowNotice(kNothingToPlayText);
  return false;
}

void Audition(SoundContext& ctx, std::string_view instrumentWord, int status,
              std::string_view presetText, std::string_view alternateText, bool playNotes) {
  if (!CanAudition(ctx)) return;
  if (presetText.empty()) ctx.midi.SendHexString(AuditionPreset(instrumentWord));
  if (!alternateText.empty()) {
    PlayAltMidi(ctx);
  } else if (playNotes) {
    PlayTestPhrase(ctx, status, kAuditionVelocity);
  }
}

void PlayTestPhrase(SoundContext& ctx, int status, int velocity) {
  PlayTestPhrase(ctx, status, velocity, kPlayingText);
}

void PlayTestPhrase(SoundContext& ctx, int status, int velocity, std::string_view playingText) {
  if (!CanAudition(ctx)) return;  // e.g. the port failed while the preset went out
  const FootActivity activity(ctx.foot, playingText);
  // Nothing else shows the screen until the phrase is over.
  ctx.terminal.Present();
  PlayTestPattern(ctx.midi, status, velocity);
}

void PlayTestPattern(MidiOut& midi, int status, int velocity) {
  midi.ResetMidiPort();
  for (const Step& step : kTestPattern) {
    for (int note : step.notes) {
      if (note != 0) midi.NoteOn(status, note, velocity);
    }
    if (!midi.Enabled()) return;  // output off, or the port failed: nothing would sound
    midi.LineDelay(step.hold);
    for (int note : step.notes) {
      if (note != 0) midi.NoteOff(status, note);
    }
    midi.LineDelay(step.rest);
  }
}

void SendPreset(MidiOut& midi, const PresetState& presets, int slot) {
  if (slot != 0 && slot != 1) return;
  // The 79 fields in order are the whole record; handing it over in one piece gives the
  // port the dump as one system-exclusive message. An edit copy goes with the checksum
  // its parameters give, a preset as stored with the one it was read with.
  midi.SendHexString(WithRightChecksum(presets.presetRecords[0],
                                       presets.presetRecords[static_cast<std::size_t>(slot)]));
}

}  // namespace pk
