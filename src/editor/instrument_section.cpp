#include "editor/instrument_section.h"

#include "editor/edit_context.h"
#include "editor/editor_key.h"
#include "editor/field_engine.h"
#include "editor/preset_page.h"
#include "editor/preset_page_layout.h"
#include "editor/sample_select.h"
#include "editor/section_keys.h"
#include "preset/preset_codec.h"
#include "preset/sample_names.h"
#include "ui/field_colours.h"

namespace pk {
namespace {

// The ring: the instrument name, then the parameter rows.
constexpr int kRingSize = 1 + static_cast<int>(kLayerRows.size());

void ShowInstrumentName(EditContext& ctx, int layer, bool selected) {
  const LayerLayout& layout = LayerOf(layer);
  const std::string name =
      InstrumentNameText(FieldText(ctx.presets.presetRecords[1], layout.instrument));
  if (selected) {
    SetSelectedColours(ctx.screen);
  } else {
    SetTextColours(ctx.screen);
  }
  ctx.screen.MoveCursor(kInstrumentRow, layout.instrumentNameColumn);
  ctx.screen.PrintText(name);
  SetTextColours(ctx.screen);
}

// One key on the instrument name, which has no value to step: it leaves for the next or
// previous field or the page, or stays.
// sample is where the sample browser starts: the last sample it showed in this section.
FieldExit InstrumentNameCycle(EditContext& ctx, int layer, int& sample, Key& pressed) {
  ShowInstrumentName(ctx, layer, true);
  pressed = ReadEditorKey(ctx);
  FieldExit exit = FieldExit::None;
  if (pressed == key::kTab || pressed == key::kDown) {
    exit = FieldExit::Down;
  } else if (pressed == key::kShiftTab || pressed == key::kUp) {
    exit = FieldExit::Up;
  } else if (pressed == key::kEsc) {
    exit = FieldExit::Esc;
  } else if (IsSectionChangeKey(pressed) && pressed != LayerOf(layer).key) {
    exit = FieldExit::Out;
  } else if (pressed == key::kEnter || pressed == key::kPlus || pressed == key::kMinus) {
    // The name shown again is the stored sample's, also after an Esc in the browser.
    SampleSelect(ctx, layer, sample);
  } else if (!ServePageHistoryKey(ctx, pressed)) {
    ServeEditorWideKey(ctx, pressed);
  }
  if (exit != FieldExit::None) ShowInstrumentName(ctx, layer, false);
  return exit;
}

FieldExit ParameterCycle(EditContext& ctx, int layer, const LayerRow& row, Key& pressed) {
  const Field field = row.field[static_cast<std::size_t>(layer - 1)];
  std::string text(FieldText(ctx.presets.presetRecords[1], field));
  const FieldExit exit = EditField(ctx, row.kind, pressed, text, row.minimum, row.maximum, row.row,
                                   LayerOf(layer).fieldColumn);
  SetFieldText(ctx.presets.presetRecords[1], field, text);
  if (exit == FieldExit::None) ServePageHistoryKey(ctx, pressed);
  return exit;
}

// One key on a field of the ring.
FieldExit RingCycle(EditContext& ctx, int layer, int field, int& sample, Key& pressed) {
  if (field == 0) return InstrumentNameCycle(ctx, layer, sample, pressed);
  return ParameterCycle(ctx, layer, kLayerRows[static_cast<std::size_t>(field - 1)], pressed);
}

}  // namespace

std::string InstrumentNameText(std::string_view instrumentField) {
  std::string name, description;
  SampleName(SampleNumber(instrumentField), name, description);
  name.resize(kInstrumentNameWidth, ' ');
  return name;
}

FieldExit EditInstrumentSection(EditContext& ctx, int layer, Key& key) {
  int field = 0;
  int sample = SampleNumber(FieldText(ctx.presets.presetRecords[1], LayerOf(layer).instrument));
  FieldExit exit;
  while (!LeavesSection(exit = RingCycle(ctx, layer, field, sample, key))) {
    field = NextInRing(field, exit, kRingSize);
  }
  return exit;
}

}  // namespace pk
