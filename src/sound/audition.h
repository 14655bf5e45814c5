#pragma once

#include <string>
#include <string_view>

namespace pk {

struct SoundContext;
class MidiOut;
struct PresetState;

// How hard the test phrase strikes its notes.
inline constexpr int kAuditionVelocity = 64;

// The built-in piano preset ("Acoust Grand", preset 0) as 530 hex characters, with the
// 4-character instrument word as its primary instrument (bytes 54-55) and the checksum
// that instrument gives.
std::string AuditionPreset(std::string_view instrumentWord);

// Instrument word of sample 0-255: low byte then high byte, "0000" for no instrument.
std::string InstrumentWordHex(int sample);

// True when MIDI output is on. Otherwise the foot line says that there is nothing to
// play, and the caller returns at once.
bool CanAudition(SoundContext& ctx);

// Sends the audition preset (when presetText is empty), then runs the player on the
// alternate MIDI file (when alternateText is not empty and a player is set) or else
// plays the test pattern (when playNotes). With output off only CanAudition's notice.
void Audition(SoundContext& ctx, std::string_view instrumentWord, int status,
              std::string_view presetText, std::string_view alternateText, bool playNotes);

// The test pattern with the foot line saying so while it plays; with output off only
// CanAudition's notice.
void PlayTestPhrase(SoundContext& ctx, int status, int velocity);
// The same with the foot line's own text for what is playing.
void PlayTestPhrase(SoundContext& ctx, int status, int velocity, std::string_view playingText);

// The fixed test phrase: a rising and a falling line, then chords; about 3.9 s. It stops
// as soon as output is off, so a silent phrase is never waited out.
void PlayTestPattern(MidiOut& midi, int status, int velocity);

// Record `slot` (0 or 1) to the board as one preset dump, to the preset its PresetNumber
// names; record 1 with its checksum set right when its parameters differ from record 0's.
void SendPreset(MidiOut& midi, const PresetState& presets, int slot);

}  // namespace pk
