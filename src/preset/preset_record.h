#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "preset/dump_layout.h"

namespace pk {

// A preset dump is 265 bytes: F0 18 04, device, 01, preset number (two 7-bit bytes, low
// first), parameters 0-127 (two 7-bit bytes each, low first, 14-bit two's complement),
// checksum, F7. A preset record is the same dump as 530 upper-case hexadecimal digits,
// cut into 79 fixed-width fields; other screens compare fields as text and cut 4-digit
// items out of them, so offsets and widths here are the only ones anywhere.
inline constexpr int kRecordSize = 2 * kDumpSize;
inline constexpr int kParameterCount = 128;
inline constexpr int kItemWidth = 4;
// The presets one preset links to (the Links field, and the first three items of the key
// range fields).
inline constexpr int kLinkCount = 3;  // one parameter: low byte digits, then high byte digits

enum class Field : int {
  Header,
  PresetNumber,
  Name,
  Links,
  LinkLowKeys,
  LinkHighKeys,
  Inst1,
  SoundStart1,
  TuneCoarse1,
  TuneFine1,
  Volume1,
  Pan1,
  Delay1,
  LowKey1,
  HighKey1,
  AltAttack1,
  AltHold1,
  AltDecay1,
  AltSustain1,
  AltRelease1,
  AltEnvOn1,
  Solo1,
  Chorus1,
  Reverse1,
  Inst2,
  SoundStart2,
  TuneCoarse2,
  TuneFine2,
  Volume2,
  Pan2,
  Delay2,
  LowKey2,
  HighKey2,
  AltAttack2,
  AltHold2,
  AltDecay2,
  AltSustain2,
  AltRelease2,
  AltEnvOn2,
  Solo2,
  Chorus2,
  Reverse2,
  XfMode,
  XfDirection,
  XfBalance,
  XfAmount,
  SwitchPoint,
  Lfo1Shape,
  Lfo1Rate,
  Lfo1Delay,
  Lfo1Variation,
  Lfo1Amount,
  Lfo2Shape,
  Lfo2Rate,
  Lfo2Delay,
  Lfo2Variation,
  Lfo2Amount,
  AuxEnvDelay,
  AuxEnvAttack,
  AuxEnvHold,
  AuxEnvDecay,
  AuxEnvSustain,
  AuxEnvRelease,
  AuxEnvAmount,
  KeyVelSources,
  KeyVelDests,
  KeyVelAmounts,
  RealtimeSources,
  RealtimeDests,
  FootswitchDests,
  ControllerAmounts,
  PressureAmount,
  PitchBendRange,
  VelocityCurve,
  KeyboardCenter,
  EffectRouting,
  KeyboardTuning,
  Checksum,
  EndMark,
};

inline constexpr int kFieldCount = 79;

struct FieldLayout {
  std::string_view name;
  int offset;  // in record characters, 0-based
  int width;   // in record characters
};

// In record order; each field starts where the one before ends.
inline constexpr std::array<FieldLayout, kFieldCount> kFields = {{
    {"Header", 0, 10},         // F0 18 04, device number, 01
    {"PresetNumber", 10, 4},   // preset number, low byte first
    {"Name", 14, 48},          // 12 name characters
    {"Links", 62, 12},         // linked presets 1-3
    {"LinkLowKeys", 74, 16},   // low keys of links 1-3; the 4th item is not used by the program
    {"LinkHighKeys", 90, 16},  // high keys of links 1-3; the 4th item is not used by the program
    {"Inst1", 106,
     4},  // primary instrument: sample n as n (1-127) or n - 128 (128-255), then 0A or 0B
    {"SoundStart1", 110, 4},  // primary sound start offset
    {"TuneCoarse1", 114, 4},  // primary coarse tuning
    {"TuneFine1", 118, 4},    // primary fine tuning
    {"Volume1", 122, 4},      // primary volume
    {"Pan1", 126, 4},         // primary pan
    {"Delay1", 130, 4},       // primary delay
    {"LowKey1", 134, 4},      // primary low key
    {"HighKey1", 138, 4},     // primary high key
    {"AltAttack1", 142, 4},   // primary alternate volume envelope attack
    {"AltHold1", 146, 4},     // primary alternate volume envelope hold
    {"AltDecay1", 150, 4},    // primary alternate volume envelope decay
    {"AltSustain1", 154, 4},  // primary alternate volume envelope sustain
    {"AltRelease1", 158, 4},  // primary alternate volume envelope release
    {"AltEnvOn1", 162, 4},    // primary alternate volume envelope on/off
    {"Solo1", 166, 4},        // primary solo mode on/off
    {"Chorus1", 170, 4},      // primary chorus
    {"Reverse1", 174, 4},     // primary reverse sound on/off
    {"Inst2", 178,
     4},  // secondary instrument: sample n as n (1-127) or n - 128 (128-255), then 0A or 0B
    {"SoundStart2", 182, 4},         // secondary sound start offset
    {"TuneCoarse2", 186, 4},         // secondary coarse tuning
    {"TuneFine2", 190, 4},           // secondary fine tuning
    {"Volume2", 194, 4},             // secondary volume
    {"Pan2", 198, 4},                // secondary pan
    {"Delay2", 202, 4},              // secondary delay
    {"LowKey2", 206, 4},             // secondary low key
    {"HighKey2", 210, 4},            // secondary high key
    {"AltAttack2", 214, 4},          // secondary alternate volume envelope attack
    {"AltHold2", 218, 4},            // secondary alternate volume envelope hold
    {"AltDecay2", 222, 4},           // secondary alternate volume envelope decay
    {"AltSustain2", 226, 4},         // secondary alternate volume envelope sustain
    {"AltRelease2", 230, 4},         // secondary alternate volume envelope release
    {"AltEnvOn2", 234, 4},           // secondary alternate volume envelope on/off
    {"Solo2", 238, 4},               // secondary solo mode on/off
    {"Chorus2", 242, 4},             // secondary chorus
    {"Reverse2", 246, 4},            // secondary reverse sound on/off
    {"XfMode", 250, 4},              // crossfade mode
    {"XfDirection", 254, 4},         // crossfade direction
    {"XfBalance", 258, 4},           // crossfade balance
    {"XfAmount", 262, 4},            // crossfade amount
    {"SwitchPoint", 266, 4},         // crossfade switch point
    {"Lfo1Shape", 270, 4},           // LFO 1 shape
    {"Lfo1Rate", 274, 4},            // LFO 1 rate
    {"Lfo1Delay", 278, 4},           // LFO 1 delay
    {"Lfo1Variation", 282, 4},       // LFO 1 variation
    {"Lfo1Amount", 286, 4},          // LFO 1 amount
    {"Lfo2Shape", 290, 4},           // LFO 2 shape
    {"Lfo2Rate", 294, 4},            // LFO 2 rate
    {"Lfo2Delay", 298, 4},           // LFO 2 delay
    {"Lfo2Variation", 302, 4},       // LFO 2 variation
    {"Lfo2Amount", 306, 4},          // LFO 2 amount
    {"AuxEnvDelay", 310, 4},         // auxiliary envelope delay
    {"AuxEnvAttack", 314, 4},        // auxiliary envelope attack
    {"AuxEnvHold", 318, 4},          // auxiliary envelope hold
    {"AuxEnvDecay", 322, 4},         // auxiliary envelope decay
    {"AuxEnvSustain", 326, 4},       // auxiliary envelope sustain
    {"AuxEnvRelease", 330, 4},       // auxiliary envelope release
    {"AuxEnvAmount", 334, 4},        // auxiliary envelope amount
    {"KeyVelSources", 338, 24},      // key/velocity sources 1-6
    {"KeyVelDests", 362, 24},        // key/velocity destinations 1-6
    {"KeyVelAmounts", 386, 24},      // key/velocity amounts 1-6
    {"RealtimeSources", 410, 32},    // realtime sources 1-8
    {"RealtimeDests", 442, 32},      // realtime destinations 1-8
    {"FootswitchDests", 474, 12},    // footswitch destinations 1-3
    {"ControllerAmounts", 486, 16},  // controller amounts A-D
    {"PressureAmount", 502, 4},      // pressure amount
    {"PitchBendRange", 506, 4},      // pitch bend range
    {"VelocityCurve", 510, 4},       // velocity curve
    {"KeyboardCenter", 514, 4},      // keyboard center
    {"EffectRouting", 518, 4},       // effect routing
    {"KeyboardTuning", 522, 4},      // keyboard tuning
    {"Checksum", 526, 2},            // checksum byte: right after any change of a parameter
    {"EndMark", 528, 2},             // F7
}};

constexpr const FieldLayout& LayoutOf(Field field) {
  return kFields[static_cast<std::size_t>(field)];
}

// The field with that name ("Inst1"), or nothing.
std::optional<Field> FieldByName(std::string_view name);

// Record offset of parameter p (0-127).
constexpr int ParameterOffset(int parameter) {
  return 14 + kItemWidth * parameter;
}

// A record of 530 zeros: the state before any preset is read.
std::string BlankRecord();

// Field and item access on a record of kRecordSize characters. Items are the 4-character
// pieces of a field, numbered from 1. Setters take text of exactly the field's (item's)
// width and return false, changing nothing, for any other width or a position outside
// the field.
std::string_view FieldText(std::string_view record, Field field);
bool SetFieldText(std::string& record, Field field, std::string_view text);
int ItemCount(Field field);
std::string_view FieldItem(std::string_view record, Field field, int item);
bool SetFieldItem(std::string& record, Field field, int item, std::string_view text);

}  // namespace pk
