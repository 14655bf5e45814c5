/*
 * Edits one channel's seven fields inside its box. kFields maps each field to its record string,
 * its place in the box and its step range, and every function here looks fields up through it.
 * Each cycle of EditChannel builds the field's four-character edit text from the record, lets
 * EditChannelField handle one key, stores the text back and sends the field's message. Because the
 * text is rebuilt from the record at the start of each cycle, a reset by F7 is seen by the
 * following field.
 */
#include "channel/channel_fields.h"

#include <array>

#include "channel/channel_box.h"
#include "channel/channel_keys.h"
#include "sound/sound_context.h"

namespace pk {
namespace {

// How a field's text sits in the record: the switch is a whole parameter field, volume
// and pan keep their controller number before the value, the others are the value alone.
enum class Holding { Whole, AfterController, Alone };

// One row of kFields: the record string edited, how the edit text sits in it, its display width,
// its highest value, its place relative to the box origin and, for controller fields, the pair of
// strings its message sends.
struct ChannelFieldLayout {
  std::string ChannelRecord::*member;
  Holding holding;
  int fxWidth;  // -1: "Off" or " On"
  int maximum;
  int rowOffset;
  int columnOffset;  // in the box; the switch moves one on for two-digit channels
  // The controller and amount the field's message carries; null for switch, volume, pan.
  std::string ChannelRecord::*controller;
  std::string ChannelRecord::*amount;
};

// LayoutOf indexes this array by the enum value, so the rows must stay in ChannelField's order.
constexpr std::array<ChannelFieldLayout, kChannelFieldCount> kFields = {{
    {&ChannelRecord::enable, Holding::Whole, -1, 1, 0, 13, nullptr, nullptr},
    {&ChannelRecord::volume, Holding::AfterController, 3, 127, 1, 6, nullptr, nullptr},
    {&ChannelRecord::pan, Holding::AfterController, 3, 127, 1, 14, nullptr, nullptr},
    {&ChannelRecord::controller1, Holding::Alone, 3, 127, 2, 6, &ChannelRecord::controller1,
     &ChannelRecord::amount1},
    {&ChannelRecord::amount1, Holding::Alone, 3, 127, 2, 14, &ChannelRecord::controller1,
     &ChannelRecord::amount1},
    {&ChannelRecord::controller2, Holding::Alone, 3, 127, 3, 6, &ChannelRecord::controller2,
     &ChannelRecord::amount2},
    {&ChannelRecord::amount2, Holding::Alone, 3, 127, 3, 14, &ChannelRecord::controller2,
     &ChannelRecord::amount2},
}};

const ChannelFieldLayout& LayoutOf(ChannelField field) {
  return kFields[static_cast<std::size_t>(field)];
}

struct Place {
  int row;
  int column;
};

// Enable on channel 10: the origin is row 12, column 21, so the field lands at row 12, column 21 +
// 13 + 1 = 35, moved one on past the title's second digit.
Place FieldPlace(ChannelField field, int channel) {
  const ChannelFieldLayout& layout = LayoutOf(field);
  const BoxOrigin origin = ChannelBoxOrigin(channel);
  const int shift = field == ChannelField::Enable && channel >= 10 ? 1 : 0;
  return {origin.top + layout.rowOffset, origin.left + layout.columnOffset + shift};
}

void ResetToDefaults(SoundContext& ctx, ChannelSettings& settings, int channel) {
  // This overwrites the whole record, including fields stored earlier in the same edit, and
  // redraws the box in the editing colours.
  ChannelOf(settings, channel) = ChannelOf(settings, 0);
  ShowChannelBox(ctx.screen, settings, channel, BoxEditingColours(ctx.screen));
}

}  // namespace

// Volume "0764" gives "6400", controller1 "00" gives "0000", and enable "0100" is returned as it
// is.
std::string ChannelEditText(const ChannelRecord& record, ChannelField field) {
  const ChannelFieldLayout& layout = LayoutOf(field);
  const std::string& text = record.*layout.member;
  switch (layout.holding) {
    case Holding::Whole:
      return text;
    case Holding::AfterController:
      return text.substr(2, 2) + "00";
    case Holding::Alone:
      break;
  }
  return text + "00";
}

// Volume "0764" with the edit text "7F00" becomes "077F"; an Alone field keeps the edit text's
// first two digits.
void StoreChannelEditText(ChannelRecord& record, ChannelField field, const std::string& editText) {
  const ChannelFieldLayout& layout = LayoutOf(field);
  std::string& text = record.*layout.member;
  switch (layout.holding) {
    case Holding::Whole:
      text = editText;
      return;
    case Holding::AfterController:
      text.replace(2, 2, editText.substr(0, 2));
      return;
    case Holding::Alone:
      text = editText.substr(0, 2);
      return;
  }
}

// Volume and pan already hold their controller number; controller and amount fields send their
// pair together, so editing either half sends both.
std::string ChannelFieldMessage(const ChannelRecord& record, ChannelField field, int channel) {
  const ChannelFieldLayout& layout = LayoutOf(field);
  if (field == ChannelField::Enable) return EnableMessage(record, channel);
  if (layout.controller == nullptr) return ControlMessage(channel, record.*layout.member);
  return ControlMessage(channel, record.*layout.controller + record.*layout.amount);
}

// Down from Amount2 wraps to Enable, but Up from Enable goes to Pan, not round to Amount2.
ChannelField NextChannelField(ChannelField field, FieldExit exit) {
  const int index = static_cast<int>(field);
  if (exit == FieldExit::Down) return static_cast<ChannelField>((index + 1) % kChannelFieldCount);
  if (exit == FieldExit::Up) {
    return field == ChannelField::Enable ? ChannelField::Pan : static_cast<ChannelField>(index - 1);
  }
  return field;
}

FieldExit EditChannelField(SoundContext& ctx, ChannelSettings& settings, int channel,
                           ChannelField field, Key& pressed, std::string& editText) {
  const ChannelFieldLayout& layout = LayoutOf(field);
  const Place place = FieldPlace(field, channel);
  // Every exit redraws the field unhighlighted first, so no highlight is left behind when the
  // cursor moves.
  const auto showNormal = [&] {
    ShowFieldNormal(ctx, editText, place.row, place.column, FieldKind::Fx, layout.fxWidth);
  };
  ShowFieldSelected(ctx, editText, place.row, place.column, FieldKind::Fx, layout.fxWidth);
  pressed = WaitFieldKey(ctx);
  if (pressed == key::kTab || pressed == key::kDown) {
    showNormal();
    return FieldExit::Down;
  }
  if (pressed == key::kShiftTab || pressed == key::kUp) {
    showNormal();
    return FieldExit::Up;
  }
  if (pressed == key::kEnter || pressed == key::kEsc || pressed == key::kAltS) {
    showNormal();
    return FieldExit::Out;
  }
  // Plus and minus step by 1 and Right and Left by 10, all kept between 0 and the field's maximum,
  // which is 1 for the switch.
  int step = 0;
  if (pressed == key::kPlus) step = 1;
  if (pressed == key::kMinus) step = -1;
  if (pressed == key::kRight) step = 10;
  if (pressed == key::kLeft) step = -10;
  if (step != 0) {
    StepField(ctx, editText, step, 0, layout.maximum, place.row, place.column, FieldKind::Fx,
              layout.fxWidth);
  } else if (pressed == key::kF7) {
    ResetToDefaults(ctx, settings, channel);
    // editText is replaced with the default, so the store that follows this return keeps the
    // default rather than the old value.
    editText = ChannelEditText(ChannelOf(settings, channel), field);
  } else if (!ServeChannelWideKey(ctx, pressed, channel)) {
    // pressed comes back as kNone for a key that nothing served.
    pressed = key::kNone;
  }
  return FieldExit::None;
}

void EditChannel(SoundContext& ctx, ChannelSettings& settings, int channel) {
  ShowChannelBox(ctx.screen, settings, channel, BoxEditingColours(ctx.screen));
  ChannelRecord& record = ChannelOf(settings, channel);
  ChannelField field = ChannelField::Enable;
  for (;;) {
    std::string editText = ChannelEditText(record, field);
    Key pressed = key::kNone;
    const FieldExit exit = EditChannelField(ctx, settings, channel, field, pressed, editText);
    // The field is stored and sent after every key, even one that changed nothing, and also on the
    // way out.
    StoreChannelEditText(record, field, editText);
    ctx.midi.SendHexString(ChannelFieldMessage(record, field, channel));
    if (exit == FieldExit::Out) return;
    field = NextChannelField(field, exit);
  }
}

}  // namespace pk
