/*
 * Decodes 4-character hex parameter fields, sends a stored preset and a test pattern over MIDI,
 * runs the player command with the alternate MIDI file, and draws a framed window with an optional
 * title and shadow into the screen buffer.
 */
#include "editor/local_services.h"

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "app/context.h"

namespace pk {
namespace {

// Reads two hex digits at `at`; a text too short, or digits that do not both parse, give 0.
int HexPair(std::string_view text, std::size_t at) {
  if (text.size() < at + 2) return 0;
  int value = 0;
  const auto* first = text.data() + at;
  const auto result = std::from_chars(first, first + 2, value, 16);
  return result.ptr == first + 2 ? value : 0;
}

}  // namespace

int LocalRawFieldValue(std::string_view field) {
  // The low pair plus 128 times the high pair: "7F7F" gives 127 + 128 × 127 = 16383.
  return HexPair(field, 0) + 128 * HexPair(field, 2);
}

int LocalParamValue(std::string_view field) {
  const int v = LocalRawFieldValue(field);
  // Values above 256 wrap negative: 16383 becomes -1.
  return v > 256 ? v - 16384 : v;
}

void LocalSendPreset(Context& ctx, int slot) {
  ctx.midi.SendHexString(ctx.presets.presetRecords[static_cast<std::size_t>(slot)]);
}

void LocalPlayTestPattern(Context& ctx, int status, int velocity) {
  MidiOut& midi = ctx.midi;
  midi.ResetMidiPort();
  // Seven notes climb in steps of 5 from 36 to 66 and then come back down with shorter gaps; a
  // chord then sounds three times before a closing chord.
  for (int note : {36, 41, 46, 51, 56, 61, 66}) {
    midi.NoteOn(status, note, velocity);
    midi.LineDelay(300);
    midi.NoteOff(status, note);
  }
  midi.LineDelay(50);
  for (int note : {66, 61, 56, 51, 46, 41, 36}) {
    midi.NoteOn(status, note, velocity);
    midi.LineDelay(100);
    midi.NoteOff(status, note);
  }
  midi.LineDelay(300);
  for (int repeat = 0; repeat < 3; ++repeat) {
    for (int note : {65, 69, 72}) midi.NoteOn(status, note, velocity);
    midi.LineDelay(200);
    for (int note : {65, 69, 72}) midi.NoteOff(status, note);
    midi.LineDelay(200);
  }
  for (int note : {64, 67, 72}) midi.NoteOn(status, note, velocity);
  midi.LineDelay(500);
  for (int note : {64, 67, 72}) midi.NoteOff(status, note);
}

void LocalPlayAlternateMidiFile(Context& ctx) {
  if (ctx.settings.playerCommand.empty()) return;
  std::vector<std::string> argv;
  std::istringstream words(ctx.settings.playerCommand);
  // The command is split on whitespace; one made only of spaces leaves argv empty, and nothing
  // runs.
  for (std::string word; words >> word;) argv.push_back(word);
  if (!ctx.settings.altMidArgument.empty()) argv.push_back(ctx.settings.altMidArgument);
  if (!argv.empty()) ctx.runner.Run(argv, true);
}

void LocalDrawWindow(Context& ctx, int left, int top, int right, int bottom, std::string_view title,
                     int frameStyle, int flags, int fg, int bg) {
  (void)frameStyle;
  const auto attribute = Screen::Attribute(fg, bg);
  // The frame lies one cell outside the given rectangle: columns left - 1 to right + 1, rows top -
  // 1 to bottom + 1.
  const int width = right - left + 3;
  for (int row = top - 1; row <= bottom + 1; ++row) {
    for (int column = left - 1; column < left - 1 + width; ++column) {
      std::uint8_t character = ' ';
      const bool edgeRow = row == top - 1 || row == bottom + 1;
      const bool edgeColumn = column == left - 1 || column == right + 1;
      // Each corner has its own code; the top and bottom edges share one code and the sides
      // another.
      if (edgeRow && edgeColumn) {
        character =
            row == top - 1 ? (column == left - 1 ? 213 : 184) : (column == left - 1 ? 212 : 190);
      } else if (edgeRow) {
        character = 205;
      } else if (edgeColumn) {
        character = 179;
      }
      ctx.screen.Put(row, column, Cell{character, attribute});
    }
  }
  // The bracketed title must be narrower than the inside: with left 10 and right 19, titles of up
  // to 7 characters show.
  if (!title.empty() && static_cast<int>(title.size()) + 2 < right - left + 1) {
    ctx.screen.PutText(top - 1, left, "[" + std::string(title) + "]", attribute);
  }
  if (flags > 1) {
    // The shadow fills the two columns at left - 3 and left - 2, from row top to bottom + 1, and
    // the row at bottom + 2.
    const auto shadow = Screen::Attribute(fg % 16, 0);
    for (int row = top; row <= bottom + 1; ++row) {
      ctx.screen.Put(row, left - 3, Cell{' ', shadow});
      ctx.screen.Put(row, left - 2, Cell{' ', shadow});
    }
    for (int column = left - 3; column < left - 3 + width; ++column) {
      ctx.screen.Put(bottom + 2, column, Cell{' ', shadow});
    }
  }
}

}  // namespace pk
