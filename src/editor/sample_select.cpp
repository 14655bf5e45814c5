#include "editor/sample_select.h"

#include <algorithm>
#include <string_view>

#include "editor/edit_context.h"
#include "editor/preset_page_layout.h"
#include "preset/preset_record.h"
#include "preset/sample_names.h"
#include "sound/audition.h"
#include "sound/sample_browser_frame.h"
#include "sound/sample_stepping.h"
#include "ui/field_colours.h"
#include "ui/typed_search.h"

namespace pk {
namespace {

constexpr std::string_view kPromptText = "Sample:";
// The name field follows the prompt after a blank.
constexpr Point kNameField{kSampleNamePrompt.row,
                           kSampleNamePrompt.column + static_cast<int>(kPromptText.size()) + 1};
// Not empty: the audition sends no preset of its own, the edit copy has gone out.
constexpr std::string_view kPresetSent = "Patched!";

// The sample, its description and its name in the name line, the cursor after the part
// of the name that was typed.
void ShowSample(EditContext& ctx, int sample, int typedLength) {
  Screen& screen = ctx.screen;
  ShowSampleNumberAndDescription(screen, sample);
  std::string name, description;
  SampleName(sample, name, description);
  screen.MoveCursor(kSampleNamePrompt.row, kSampleNamePrompt.column);
  screen.PrintText(kPromptText);
  name.resize(kSampleNameWidth, ' ');
  screen.PutText(kNameField.row, kNameField.column, name, Screen::Attribute(0, 7));
  screen.MoveCursor(kNameField.row, kNameField.column + typedLength);
  screen.SetCursorShape(CursorShape::Underline);
}

// The layer's instrument field = the sample; then the edit copy goes to the board as
// preset 0 and is played (F1: the test phrase; F2: the alternate MIDI file or the
// phrase). The record keeps its own preset number.
void StoreAndAudition(EditContext& ctx, const LayerLayout& layout, int sample, bool f1) {
  std::string& record = ctx.presets.presetRecords[1];
  SetFieldText(record, layout.instrument, InstrumentWordHex(sample));
  if (!CanAudition(ctx)) return;
  const std::string kept(FieldText(record, Field::PresetNumber));
  SetFieldText(record, Field::PresetNumber, "0000");
  SendPreset(ctx.midi, ctx.presets, 1);
  if (f1) {
    PlayTestPhrase(ctx, ctx.noteOnStatus, kAuditionVelocity);
  } else {
    Audition(ctx, "", ctx.noteOnStatus, kPresetSent, ctx.settings.altMidArgument, true);
  }
  SetFieldText(record, Field::PresetNumber, kept);
}

// The keys that change nothing here (and so do not beep).
bool IsQuietKey(Key pressed) {
  return pressed == key::kCtrlEnter || pressed == key::kCtrlG || pressed == key::kCtrlA;
}

}  // namespace

std::string SampleSelect(EditContext& ctx, int layer, int& sample) {
  const LayerLayout& layout = LayerOf(layer);
  Screen& screen = ctx.screen;
  const int savedRow = screen.CursorRow(), savedColumn = screen.CursorColumn();
  const CursorShape savedShape = screen.Cursor();
  sample = std::clamp(sample, 0, kLastSample);
  screen.SaveScreen(1);
  DrawSampleBrowser(ctx, "Sample Select");
  TypedSearch search;
  const auto sampleName = [](int item) {
    return std::string_view(kSampleNames[static_cast<std::size_t>(item)].name);
  };
  for (bool browsing = true; browsing;) {
    ShowSample(ctx, sample, search.Length());
    const Key pressed = ctx.terminal.WaitKey();
    if (IsTypedCharacter(pressed)) {
      if (!search.Type(static_cast<char>(pressed.code), ctx.clock.Now(), kSampleCount, sampleName,
                       sample)) {
        ctx.terminal.Bell();
      }
      continue;
    }
    search.Reset();
    const auto exit = ExitKeyOf(pressed, FieldExitKey::PgDn);
    if (const auto stepped = exit ? SteppedSample(*exit, sample, 0) : std::nullopt) {
      sample = *stepped;
    } else if (pressed == key::kEnter) {
      SetFieldText(ctx.presets.presetRecords[1], layout.instrument, InstrumentWordHex(sample));
      browsing = false;
    } else if (pressed == key::kEsc) {
      browsing = false;
    } else if (pressed == key::kF1 || pressed == key::kF2) {
      StoreAndAudition(ctx, layout, sample, pressed == key::kF1);
    } else if (!IsQuietKey(pressed)) {
      ctx.terminal.Bell();
    }
  }
  screen.RestoreScreen(1);
  screen.MoveCursor(savedRow, savedColumn);
  screen.SetCursorShape(savedShape);
  std::string name, description;
  SampleName(sample, name, description);
  std::string shown = name;
  shown.resize(kInstrumentNameWidth, ' ');
  SetSelectedColours(screen);
  screen.MoveCursor(kInstrumentRow, layout.instrumentNameColumn);
  screen.PrintRaw(shown);
  SetTextColours(screen);
  return name;
}

}  // namespace pk
