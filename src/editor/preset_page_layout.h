#pragma once

#include <array>
#include <string_view>

#include "platform/keys.h"
#include "preset/preset_record.h"
#include "ui/number_field.h"

namespace pk {

// Where the main preset page shows what, shared by the page and its sections.

inline constexpr int kLayerCount = 2;

// One layer's part of the page: its frame and label column, the column its fields are
// edited at, where its instrument name and its letter stand, and the key that enters it.
struct LayerLayout {
  int labelColumn;
  int fieldColumn;
  int instrumentNameColumn;
  int letterColumn;
  std::string_view letter;
  Field instrument;
  Key key;
};

inline constexpr std::array<LayerLayout, kLayerCount> kLayers = {{
    {2, 25, 14, 11, "1", Field::Inst1, key::kAlt1},
    {31, 54, 44, 41, "2", Field::Inst2, key::kAlt2},
}};

// The layout of layer 1 or 2.
constexpr const LayerLayout& LayerOf(int layer) {
  return kLayers[static_cast<std::size_t>(layer - 1)];
}

inline constexpr int kInstrumentRow = 2;
inline constexpr int kInstrumentNameWidth = 16;

// A parameter row of an instrument layer. The label follows a "║"; the value follows the
// label at once, so the key rows, whose labels are a character longer, show theirs one
// column to the right of the field position (a note is drawn after a blank).
struct LayerRow {
  int row;
  std::string_view label;
  std::array<Field, kLayerCount> field;
  int minimum;
  int maximum;
  FieldKind kind;
};

// In the order of the section's ring, after the instrument name.
inline constexpr std::array<LayerRow, 17> kLayerRows = {{
    {3,
     "- Sound Start Offset: ",
     {Field::SoundStart1, Field::SoundStart2},
     0,
     127,
     FieldKind::Plain},
    {4,
     "   - Tuning (Coarse): ",
     {Field::TuneCoarse1, Field::TuneCoarse2},
     -36,
     36,
     FieldKind::Plain},
    {5, "     - Tuning (Fine): ", {Field::TuneFine1, Field::TuneFine2}, -64, 64, FieldKind::Plain},
    {6, "            - Volume: ", {Field::Volume1, Field::Volume2}, 0, 127, FieldKind::Plain},
    {7, "               - Pan: ", {Field::Pan1, Field::Pan2}, -7, 7, FieldKind::Plain},
    {8, "             - Delay: ", {Field::Delay1, Field::Delay2}, 0, 127, FieldKind::Plain},
    {9, "           - Low Key:  ", {Field::LowKey1, Field::LowKey2}, 0, 127, FieldKind::Note},
    {10, "          - High Key:  ", {Field::HighKey1, Field::HighKey2}, 0, 127, FieldKind::Note},
    {11, "  - Alt. Vol. Attack: ", {Field::AltAttack1, Field::AltAttack2}, 0, 99, FieldKind::Plain},
    {12, "    - Alt. Vol. Hold: ", {Field::AltHold1, Field::AltHold2}, 0, 99, FieldKind::Plain},
    {13, "   - Alt. Vol. Decay: ", {Field::AltDecay1, Field::AltDecay2}, 0, 99, FieldKind::Plain},
    {14,
     " - Alt. Vol. Sustain: ",
     {Field::AltSustain1, Field::AltSustain2},
     0,
     99,
     FieldKind::Plain},
    {15,
     " - Alt. Vol. Release: ",
     {Field::AltRelease1, Field::AltRelease2},
     0,
     99,
     FieldKind::Plain},
    {16, "  - Alt. Vol. On/Off: ", {Field::AltEnvOn1, Field::AltEnvOn2}, 0, 1, FieldKind::Plain},
    {17, "  - Solo Mode On/Off: ", {Field::Solo1, Field::Solo2}, 0, 1, FieldKind::Plain},
    {18, "           - Chorus : ", {Field::Chorus1, Field::Chorus2}, 0, 15, FieldKind::Plain},
    {19, " - Rev. Sound On/Off: ", {Field::Reverse1, Field::Reverse2}, 0, 1, FieldKind::Plain},
}};

// The links: kLinkCount rows of a linked preset and the key range it plays in. The 4th
// items of the key fields belong to no link and stay as they are.
// The highest MIDI key a key field holds.
inline constexpr int kHighestKey = 127;
inline constexpr int kFirstLinkRow = 21;
inline constexpr int kLinkColumn = 9;
inline constexpr int kLinkLowKeyColumn = 30;
inline constexpr int kLinkHighKeyColumn = 37;
// A link shown on the page: a preset list entry of kLinkEntryWidth, and blanks over what
// was there before.
inline constexpr int kLinkTrailingBlanks = 10;

// One field of the links section; link values run from -1 (no link) to the last preset.
struct LinkSpot {
  int row;
  int column;
  Field field;
  int item;
};

// In the order of the section's ring: across a row, then down.
inline constexpr std::array<LinkSpot, 9> kLinkSpots = {{
    {21, kLinkColumn, Field::Links, 1},
    {21, kLinkLowKeyColumn, Field::LinkLowKeys, 1},
    {21, kLinkHighKeyColumn, Field::LinkHighKeys, 1},
    {22, kLinkColumn, Field::Links, 2},
    {22, kLinkLowKeyColumn, Field::LinkLowKeys, 2},
    {22, kLinkHighKeyColumn, Field::LinkHighKeys, 2},
    {23, kLinkColumn, Field::Links, 3},
    {23, kLinkLowKeyColumn, Field::LinkLowKeys, 3},
    {23, kLinkHighKeyColumn, Field::LinkHighKeys, 3},
}};

// The options column: rows 3-16 from column 62, 18 characters each. Selected, an entry
// shows the middle 16 characters of its rows from column 63.
inline constexpr int kOptionsFirstRow = 3;
inline constexpr int kOptionsColumn = 62;
inline constexpr std::array<std::string_view, 14> kOptionsLines = {{
    "                  ",
    "   LFO Options    ",
    "                  ",
    "     Auxilary     ",
    "     Envelope     ",
    "                  ",
    "     Crossfade    ",
    "      Options     ",
    "                  ",
    "                  ",
    "   Controller 1   ",
    "                  ",
    "   Controller 2   ",
    "                  ",
}};

struct OptionsEntry {
  int firstRow;
  int lastRow;
};

// LFO, auxiliary envelope and crossfade; controllers 1; controllers 2. The two controller
// entries share row 14.
inline constexpr std::array<OptionsEntry, 3> kOptionsEntries = {{{3, 11}, {12, 14}, {14, 16}}};

}  // namespace pk
