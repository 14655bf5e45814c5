#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace pk {

struct SoundContext;

// Programs offered for the mixer and player settings on this system.
inline constexpr std::string_view kDefaultMixerCommand = "alsamixer";
inline constexpr std::string_view kDefaultPlayerCommand = "aplaymidi";

// A mixer or player setting as an argument vector: the words between blanks. A trailing
// output redirection ("> NUL") is dropped: output is discarded by the runner instead.
std::vector<std::string> SplitCommand(std::string_view command);

// The alternate MIDI file to play. The setting holds the path without its ".MID" (and
// may still end in " > NUL"); the file is found with either case of the extension.
std::string AltMidiPath(std::string_view altMidArgument);

// The mixer program; nothing when no mixer is set. The key handlers that call it keep
// the screen in buffer 1 around it.
void RunMixer(SoundContext& ctx);
// The player on the alternate MIDI file; nothing when no player or no file is set.
void PlayAltMidi(SoundContext& ctx);
// The player on one MIDI file, the path handed over as a single argument; nothing when
// no player is set.
void RunMidiPlayer(SoundContext& ctx, const std::string& path);

// False when what a program-wide key runs is not set up: F2 and Shift-F2 need a player
// command, F8 a mixer command; any other key needs nothing.
bool ProgramKeyRunnable(const SoundContext& ctx, Key pressed);

}  // namespace pk
