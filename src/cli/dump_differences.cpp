/*
 * Lists the parameters in which two preset dumps differ, each with its field name, its page label
 * and both values in readable form. DumpDifferences walks the field layout table kFields in order.
 * It splits fields wider than one item into items of kItemWidth and compares the dump bytes behind
 * each piece. A differing name goes to NameDifference. A differing value is written out by
 * ShownValue and labelled by ParameterLabel. Labels come from two tables: one holds the layer
 * rows, shared by both layers by their offset from the instrument field, and one holds every other
 * field.
 */
#include "cli/dump_differences.h"

#include <array>

#include "cli/dump_view.h"
#include "cli/json_text.h"
#include "preset/preset_codec.h"
#include "preset/sample_names.h"
#include "ui/number_field.h"

namespace pk {
namespace {

// A layer's rows as the page labels them, from the instrument on; both layers' fields run
// in this order.
constexpr std::array<std::string_view, 18> kLayerLabels = {
    "",
    " Sound Start Offset",
    " Tuning (Coarse)",
    " Tuning (Fine)",
    " Volume",
    " Pan",
    " Delay",
    " Low Key",
    " High Key",
    " Alt. Vol. Attack",
    " Alt. Vol. Hold",
    " Alt. Vol. Decay",
    " Alt. Vol. Sustain",
    " Alt. Vol. Release",
    " Alt. Vol. On/Off",
    " Solo Mode On/Off",
    " Chorus",
    " Rev. Sound On/Off",
};
// The check makes both layers span exactly one label each, from the instrument to reverse, so a
// label's index is the field's offset from Inst1 or Inst2.
static_assert(static_cast<int>(Field::Reverse1) - static_cast<int>(Field::Inst1) + 1 ==
                  static_cast<int>(kLayerLabels.size()) &&
              Field::Reverse2 == static_cast<Field>(static_cast<int>(Field::Inst2) + 17));

// The labels of the other fields; "#" stands for the item (a number, or the controller's
// letter).
struct OtherLabel {
  Field field;
  std::string_view label;
};
// ParameterLabel searches this table in full, so its order does not matter. A field with no entry
// keeps its layout name.
constexpr std::array<OtherLabel, 43> kOtherLabels = {{
    {Field::Header, "Header"},
    {Field::PresetNumber, "Preset Number"},
    {Field::Name, "Preset Name"},
    {Field::Links, "Link #"},
    {Field::LinkLowKeys, "Link # Low Key"},
    {Field::LinkHighKeys, "Link # High Key"},
    {Field::XfMode, "Crossfade Mode"},
    {Field::XfDirection, "Crossfade direction"},
    {Field::XfBalance, "Crossfade Balance"},
    {Field::XfAmount, "Crossfade Amount"},
    {Field::SwitchPoint, "Switch Point"},
    {Field::Lfo1Shape, "LFO 1 Shape"},
    {Field::Lfo1Rate, "LFO 1 Rate"},
    {Field::Lfo1Delay, "LFO 1 Delay"},
    {Field::Lfo1Variation, "LFO 1 Variation"},
    {Field::Lfo1Amount, "LFO 1 Amount"},
    {Field::Lfo2Shape, "LFO 2 Shape"},
    {Field::Lfo2Rate, "LFO 2 Rate"},
    {Field::Lfo2Delay, "LFO 2 Delay"},
    {Field::Lfo2Variation, "LFO 2 Variation"},
    {Field::Lfo2Amount, "LFO 2 Amount"},
    {Field::AuxEnvDelay, "Aux. Envelope Delay"},
    {Field::AuxEnvAttack, "Aux. Envelope Attack"},
    {Field::AuxEnvHold, "Aux. Envelope Hold"},
    {Field::AuxEnvDecay, "Aux. Envelope Decay"},
    {Field::AuxEnvSustain, "Aux. Envelope Sustain"},
    {Field::AuxEnvRelease, "Aux. Envelope Release"},
    {Field::AuxEnvAmount, "Aux. Envelope Amount"},
    {Field::KeyVelSources, "Key/Vel Source #"},
    {Field::KeyVelDests, "Key/Vel Dest #"},
    {Field::KeyVelAmounts, "Key/Vel Amount #"},
    {Field::RealtimeSources, "Realtime Source #"},
    {Field::RealtimeDests, "Realtime Dest #"},
    {Field::FootswitchDests, "Footswitch Dest #"},
    {Field::ControllerAmounts, "Controller Amt #"},
    {Field::PressureAmount, "Pressure Amount"},
    {Field::PitchBendRange, "Pitch Bend Range"},
    {Field::VelocityCurve, "Velocity Curve"},
    {Field::KeyboardCenter, "Keyboard Center"},
    {Field::EffectRouting, "Effect Routing"},
    {Field::KeyboardTuning, "Keyboard Tuning"},
    {Field::Checksum, "Checksum"},
    {Field::EndMark, "End Mark"},
}};
// The label counts must add up to the number of fields. Adding a field without adding a label
// therefore stops the build.
static_assert(kOtherLabels.size() + 2 * kLayerLabels.size() == kFields.size());

// These fields hold key numbers, which ShownValue gives with their note names.
constexpr bool IsKey(Field field) {
  return field == Field::LowKey1 || field == Field::HighKey1 || field == Field::LowKey2 ||
         field == Field::HighKey2 || field == Field::LinkLowKeys || field == Field::LinkHighKeys;
}

// The name characters (each followed by a byte the board keeps) that differ, as raw bytes:
// "[4: 6D 00]".
std::string RawNameBytes(std::string_view bytes, std::string_view other) {
  // Each name character is a byte pair. Only pairs that differ are listed, numbered from 1.
  // Example: a difference in the pair at byte 6 is listed as character 4.
  std::string raw;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    if (bytes.substr(at, 2) == other.substr(at, 2)) continue;
    raw += (raw.empty() ? "[" : ", ") + std::to_string(at / 2 + 1) + ": " +
           BytesToHex(bytes.substr(at, 1)) + " " + BytesToHex(bytes.substr(at + 1, 1));
  }
  return raw + "]";
}

// Leading blanks of the name are dropped. The name is appended only when it is non-blank and not
// just the number again: 36 with "C1" gives "36 (C1)".
std::string NamedNumber(int value, std::string_view name) {
  std::string text = std::to_string(value);
  const std::size_t first = name.find_first_not_of(' ');
  if (first != std::string_view::npos && name.substr(first) != text) {
    text += " (" + std::string(name.substr(first)) + ")";
  }
  return text;
}

std::string ShownValue(Field field, std::string_view bytes) {
  // Header, checksum and end mark are not parameter words. They are shown as hex, so no word value
  // is taken for them.
  const int value = field == Field::Header || field == Field::Checksum || field == Field::EndMark
                        ? 0
                        : WordValue(bytes);
  switch (field) {
    case Field::Header:
    case Field::Checksum:
    case Field::EndMark:
      return BytesToHex(bytes);
    case Field::Inst1:
    case Field::Inst2:
      // The instrument's bytes, as hex text, select the sample number, which indexes the sample
      // name table.
      return NamedNumber(
          value, kSampleNames[static_cast<std::size_t>(SampleNumber(BytesToHex(bytes)))].name);
    default:
      break;
  }
  // A key value outside 0 to 127 has no note name and is shown as a plain number.
  if (IsKey(field) && value >= 0 && value <= 127) return NamedNumber(value, NoteName(value));
  return std::to_string(value);
}

DumpDifference NameDifference(std::string_view a, std::string_view b) {
  DumpDifference found{Field::Name,
                       0,
                       "Name",
                       ParameterLabel(Field::Name, 0),
                       "'" + Printable(NameFromDump(a)) + "'",
                       "'" + Printable(NameFromDump(b)) + "'"};
  // A changed byte the name does not show (the byte after a character, or two characters
  // that both print as '?') would otherwise read as no change at all.
  if (found.before == found.after) {
    found.before += " " + RawNameBytes(a, b);
    found.after += " " + RawNameBytes(b, a);
  }
  return found;
}

// The dump bytes of a field's record text: record offsets count two digits a byte.
std::string_view FieldBytes(std::string_view dump, const FieldLayout& layout, int from, int width) {
  return dump.substr(static_cast<std::size_t>((layout.offset + from) / 2),
                     static_cast<std::size_t>(width / 2));
}

}  // namespace

// Layer fields are matched first by their offset from each instrument field: Inst1 plus 4 gives
// "Inst. 1 Volume", and the instrument itself gives "Inst. 1". Other fields take their table
// label, or else their layout name. A '#' in the label becomes the item number, or for
// ControllerAmounts a letter: item 2 gives 'B'.
std::string ParameterLabel(Field field, int item) {
  const int index = static_cast<int>(field);
  for (const int layer : {1, 2}) {
    const int k = index - static_cast<int>(layer == 1 ? Field::Inst1 : Field::Inst2);
    if (k >= 0 && k < static_cast<int>(kLayerLabels.size())) {
      return "Inst. " + std::to_string(layer) +
             std::string(kLayerLabels[static_cast<std::size_t>(k)]);
    }
  }
  std::string label(LayoutOf(field).name);
  for (const OtherLabel& other : kOtherLabels) {
    if (other.field == field) label = other.label;
  }
  const std::size_t mark = label.find('#');
  if (mark != std::string::npos) {
    const std::string itemText = field == Field::ControllerAmounts
                                     ? std::string(1, static_cast<char>('A' + item - 1))
                                     : std::to_string(item);
    label.replace(mark, 1, itemText);
  }
  return label;
}

std::vector<DumpDifference> DumpDifferences(std::string_view a, std::string_view b) {
  std::vector<DumpDifference> found;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const auto field = static_cast<Field>(i);
    const FieldLayout& layout = kFields[i];
    // Name and Header are compared whole even though they are wider than one item. Example: a
    // field three items wide becomes pieces 1 to 3.
    const bool items = layout.width > kItemWidth && field != Field::Name && field != Field::Header;
    const int pieces = items ? layout.width / kItemWidth : 1;
    const int width = items ? kItemWidth : layout.width;
    for (int piece = 0; piece < pieces; ++piece) {
      const std::string_view left = FieldBytes(a, layout, piece * width, width);
      const std::string_view right = FieldBytes(b, layout, piece * width, width);
      if (left == right) continue;
      if (field == Field::Name) {
        found.push_back(NameDifference(left, right));
        continue;
      }
      // Item 0 marks a field compared whole; items count from 1.
      const int item = items ? piece + 1 : 0;
      std::string name(layout.name);
      // Example: piece 1 of KeyVelDests is named "KeyVelDests[2]".
      if (items) name += "[" + std::to_string(item) + "]";
      found.push_back({field, item, name, ParameterLabel(field, item), ShownValue(field, left),
                       ShownValue(field, right)});
    }
  }
  return found;
}

}  // namespace pk
