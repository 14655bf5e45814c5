#pragma once

#include <string_view>

namespace pk {

struct Context;

// Small services the engine needs from the preset, MIDI and window code, kept here
// until those land in the shared libraries.

// low + 128 * high of a 4-character parameter field; a broken digit pair reads as 0.
int LocalRawFieldValue(std::string_view field);
// Signed value of a 4-character parameter field; stored values above 256 are negative.
int LocalParamValue(std::string_view field);
// Sends preset record slot to the board as one dump.
void LocalSendPreset(Context& ctx, int slot);
// The fixed test phrase on the given status byte.
void LocalPlayTestPattern(Context& ctx, int status, int velocity);
// Runs the player on the alternate MIDI file when a player is configured.
void LocalPlayAlternateMidiFile(Context& ctx);
// Framed window around the inside area (left, top)-(right, bottom), drawn at once.
void LocalDrawWindow(Context& ctx, int left, int top, int right, int bottom, std::string_view title,
                     int frameStyle, int flags, int fg, int bg);

}  // namespace pk
