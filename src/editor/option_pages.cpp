/*
 * Describes the three option pop-up pages as constant tables of fields and runs every page with
 * one shared loop. RunPage saves the screen, draws a window, then prints each label with its value
 * from the edit copy. It then walks a ring of fields in table order. FieldCycle edits one field
 * through EditField, writes the text back, and offers any key the field handed back to the history
 * and sound-design handlers. A leaving exit restores the screen and, if an undo or redo ran,
 * redraws the preset page underneath. The same tables also feed OptionPageParameters.
 */
#include "editor/option_pages.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "editor/bank_frame.h"
#include "editor/edit_context.h"
#include "editor/field_engine.h"
#include "editor/history_keys.h"
#include "editor/preset_page.h"
#include "editor/section_keys.h"
#include "editor/sound_design_keys.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "ui/field_colours.h"
#include "ui/window.h"

namespace pk {
namespace {

// One field of a page: its label, and the parameter it edits as item `item` of a record
// field (item 1 for a field of one parameter). The value follows the label directly.
struct OptionField {
  // Absolute screen row and column of the label's first character, not positions inside the
  // window; the value is printed where the label ends.
  int row;
  int column;
  std::string_view label;
  Field field;
  // Which element of a record field of several values this edits, counted from 1; the controller
  // tables give rows of one group items 1, 2, 3 and so on of the same field.
  int item;
  // Inclusive bounds handed to EditField for this field and copied unchanged into
  // OptionPageParameters.
  int minimum;
  int maximum;

  // Labels within one column share a width, so values line up: column 5 plus the 23-character LFO
  // 1 Shape label puts its value at column 28.
  constexpr int ValueColumn() const { return column + static_cast<int>(label.size()); }
};

struct OptionPage {
  // Inside area as left, top, right, bottom, used only for DrawWindow; the fields carry their own
  // screen positions.
  Rect inside;
  std::string_view title;
  WindowFlags flags;
  std::span<const OptionField> fields;  // in the order of the ring
};

// The pages are black on cyan, like the "Other" fields' unselected form.
constexpr int kPageFg = 0;
constexpr int kPageBg = 3;

// Table order is the ring's order, so stepping through this page covers the ten LFO fields in the
// left column before the twelve in the right.
constexpr std::array<OptionField, 22> kOtherPresetFields = {{
    {5, 5, "         -LFO 1 Shape: ", Field::Lfo1Shape, 1, 0, 4},
    {6, 5, "          -LFO 1 Rate: ", Field::Lfo1Rate, 1, 0, 127},
    {7, 5, "         -LFO 1 Delay: ", Field::Lfo1Delay, 1, 0, 127},
    {8, 5, "     -LFO 1 Variation: ", Field::Lfo1Variation, 1, 0, 127},
    {9, 5, "        -LFO 1 Amount: ", Field::Lfo1Amount, 1, 0, 127},
    {11, 5, "         -LFO 2 Shape: ", Field::Lfo2Shape, 1, 0, 4},
    {12, 5, "          -LFO 2 Rate: ", Field::Lfo2Rate, 1, 0, 127},
    {13, 5, "         -LFO 2 Delay: ", Field::Lfo2Delay, 1, 0, 127},
    {14, 5, "     -LFO 2 Variation: ", Field::Lfo2Variation, 1, 0, 127},
    {15, 5, "        -LFO 2 Amount: ", Field::Lfo2Amount, 1, 0, 127},
    {4, 40, "       -Crossfade Mode: ", Field::XfMode, 1, 0, 2},
    {5, 40, "  -Crossfade direction: ", Field::XfDirection, 1, 0, 1},
    {6, 40, "    -Crossfade Balance: ", Field::XfBalance, 1, 0, 127},
    {7, 40, "     -Crossfade Amount: ", Field::XfAmount, 1, 0, 255},
    {8, 40, "         -Switch Point: ", Field::SwitchPoint, 1, 0, 127},
    {10, 40, "  -Aux. Envelope Delay: ", Field::AuxEnvDelay, 1, 0, 127},
    {11, 40, " -Aux. Envelope Attack: ", Field::AuxEnvAttack, 1, 0, 99},
    {12, 40, "   -Aux. Envelope Hold: ", Field::AuxEnvHold, 1, 0, 99},
    {13, 40, "  -Aux. Envelope Decay: ", Field::AuxEnvDecay, 1, 0, 99},
    {14, 40, "-Aux. Envelope Sustain: ", Field::AuxEnvSustain, 1, 0, 99},
    {15, 40, "-Aux. Envelope Release: ", Field::AuxEnvRelease, 1, 0, 99},
    {16, 40, " -Aux. Envelope Amount: ", Field::AuxEnvAmount, 1, -128, 127},
}};

// Each group of sources, destinations or amounts is one record field addressed item by item,
// filling rows 3 to 22 on the left and 3 to 19 on the right.
constexpr std::array<OptionField, 34> kController1Fields = {{
    {3, 5, "    -Key/Vel Source 1: ", Field::KeyVelSources, 1, 0, 1},
    {4, 5, "    -Key/Vel Source 2: ", Field::KeyVelSources, 2, 0, 1},
    {5, 5, "    -Key/Vel Source 3: ", Field::KeyVelSources, 3, 0, 1},
    {6, 5, "    -Key/Vel Source 4: ", Field::KeyVelSources, 4, 0, 1},
    {7, 5, "    -Key/Vel Source 5: ", Field::KeyVelSources, 5, 0, 1},
    {8, 5, "    -Key/Vel Source 6: ", Field::KeyVelSources, 6, 0, 1},
    {10, 5, "      -Key/Vel Dest 1: ", Field::KeyVelDests, 1, 0, 33},
    {11, 5, "      -Key/Vel Dest 2: ", Field::KeyVelDests, 2, 0, 33},
    {12, 5, "      -Key/Vel Dest 3: ", Field::KeyVelDests, 3, 0, 33},
    {13, 5, "      -Key/Vel Dest 4: ", Field::KeyVelDests, 4, 0, 33},
    {14, 5, "      -Key/Vel Dest 5: ", Field::KeyVelDests, 5, 0, 33},
    {15, 5, "      -Key/Vel Dest 6: ", Field::KeyVelDests, 6, 0, 33},
    {17, 5, "    -Key/Vel Amount 1: ", Field::KeyVelAmounts, 1, -128, 127},
    {18, 5, "    -Key/Vel Amount 2: ", Field::KeyVelAmounts, 2, -128, 127},
    {19, 5, "    -Key/Vel Amount 3: ", Field::KeyVelAmounts, 3, -128, 127},
    {20, 5, "    -Key/Vel Amount 4: ", Field::KeyVelAmounts, 4, -128, 127},
    {21, 5, "    -Key/Vel Amount 5: ", Field::KeyVelAmounts, 5, -128, 127},
    {22, 5, "    -Key/Vel Amount 6: ", Field::KeyVelAmounts, 6, -128, 127},
    {3, 40, "   -Realtime Source 1: ", Field::RealtimeSources, 1, 0, 9},
    {4, 40, "   -Realtime Source 2: ", Field::RealtimeSources, 2, 0, 9},
    {5, 40, "   -Realtime Source 3: ", Field::RealtimeSources, 3, 0, 9},
    {6, 40, "   -Realtime Source 4: ", Field::RealtimeSources, 4, 0, 9},
    {7, 40, "   -Realtime Source 5: ", Field::RealtimeSources, 5, 0, 9},
    {8, 40, "   -Realtime Source 6: ", Field::RealtimeSources, 6, 0, 9},
    {9, 40, "   -Realtime Source 7: ", Field::RealtimeSources, 7, 0, 9},
    {10, 40, "   -Realtime Source 8: ", Field::RealtimeSources, 8, 0, 9},
    {12, 40, "     -Realtime Dest 1: ", Field::RealtimeDests, 1, 0, 24},
    {13, 40, "     -Realtime Dest 2: ", Field::RealtimeDests, 2, 0, 24},
    {14, 40, "     -Realtime Dest 3: ", Field::RealtimeDests, 3, 0, 24},
    {15, 40, "     -Realtime Dest 4: ", Field::RealtimeDests, 4, 0, 24},
    {16, 40, "     -Realtime Dest 5: ", Field::RealtimeDests, 5, 0, 24},
    {17, 40, "     -Realtime Dest 6: ", Field::RealtimeDests, 6, 0, 24},
    {18, 40, "     -Realtime Dest 7: ", Field::RealtimeDests, 7, 0, 24},
    {19, 40, "     -Realtime Dest 8: ", Field::RealtimeDests, 8, 0, 24},
}};

// A single column at column 5: values start at 28, and even "-128" plus its trailing blank ends at
// column 32, inside a window whose right edge is 37.
constexpr std::array<OptionField, 13> kController2Fields = {{
    {4, 5, "   -Footswitch Dest 1: ", Field::FootswitchDests, 1, 0, 10},
    {5, 5, "   -Footswitch Dest 2: ", Field::FootswitchDests, 2, 0, 10},
    {6, 5, "   -Footswitch Dest 3: ", Field::FootswitchDests, 3, 0, 10},
    {8, 5, "    -Controller Amt A: ", Field::ControllerAmounts, 1, -128, 127},
    {9, 5, "    -Controller Amt B: ", Field::ControllerAmounts, 2, -128, 127},
    {10, 5, "    -Controller Amt C: ", Field::ControllerAmounts, 3, -128, 127},
    {11, 5, "    -Controller Amt D: ", Field::ControllerAmounts, 4, -128, 127},
    {13, 5, "     -Pressure Amount: ", Field::PressureAmount, 1, 0, 127},
    {14, 5, "    -Pitch Bend Range: ", Field::PitchBendRange, 1, 0, 13},
    {15, 5, "      -Velocity Curve: ", Field::VelocityCurve, 1, 0, 5},
    {16, 5, "     -Keyboard Center: ", Field::KeyboardCenter, 1, 0, 127},
    {17, 5, "      -Effect Routing: ", Field::EffectRouting, 1, 0, 3},
    {18, 5, "     -Keyboard Tuning: ", Field::KeyboardTuning, 1, 0, 5},
}};

constexpr OptionPage kOtherPresetPage{
    {5, 3, 72, 17}, "Other Preset Options", WindowFlags::Shadow, kOtherPresetFields};
constexpr OptionPage kController1Page{
    {5, 3, 77, 22}, "Controller Options", WindowFlags::Shadow, kController1Fields};
// The second controller page has long been drawn with a shadow and without growing too.
constexpr OptionPage kController2Page{
    {5, 3, 37, 19}, "Controller Options", WindowFlags::Shadow, kController2Fields};

// Record 1 is the copy being edited, while record 0 holds the preset as it was read, so every read
// and write on these pages goes to record 1.
std::string& EditCopy(EditContext& ctx) {
  return ctx.presets.presetRecords[1];
}

// Prints in whatever colours are current, so callers set them first; the blank after each number
// overwrites one column past it.
void DrawPage(EditContext& ctx, const OptionPage& page) {
  Screen& screen = ctx.screen;
  for (const OptionField& field : page.fields) {
    const int value = ParamValue(FieldItem(EditCopy(ctx), field.field, field.item));
    screen.MoveCursor(field.row, field.column);
    screen.PrintText(std::string(field.label) + NumberForm(value) + " ");
  }
}

// Draws the values again in the page's colours: an undo or redo changed the edit copy.
void RedrawValues(EditContext& ctx, const OptionPage& page) {
  ctx.screen.SetColours({kPageFg, kPageBg});
  DrawPage(ctx, page);
  SetTextColours(ctx.screen);
}

FieldExit FieldCycle(EditContext& ctx, const OptionPage& page, const OptionField& field,
                     Key& pressed, bool& historyMoved) {
  std::string text(FieldItem(EditCopy(ctx), field.field, field.item));
  const FieldExit exit = EditField(ctx, FieldKind::Other, pressed, text, field.minimum,
                                   field.maximum, field.row, field.ValueColumn());
  // The text is stored back on every exit, leaving ones included, so the edit copy keeps whatever
  // EditField left in it.
  SetFieldItem(EditCopy(ctx), field.field, field.item, text);
  if (exit != FieldExit::None) return exit;
  // Only a None exit gets here, with pressed holding the key EditField handed back; history keys
  // are tried first, and sound-design keys only when that gave no redraw.
  if (ServeHistoryKey(ctx, pressed).redraw ||
      ServeSoundDesignKey(ctx, pressed, SoundDesignScope::OptionPage).redraw) {
    RedrawValues(ctx, page);
    // Kept for the whole page so RunPage can repaint the preset page after the window is gone.
    historyMoved = true;
  }
  return exit;
}

void RunPage(EditContext& ctx, const OptionPage& page) {
  Screen& screen = ctx.screen;
  // Slot 1 holds the screen under the window until RestoreScreen(1) below puts it back.
  screen.SaveScreen(1);
  const ColourPair colours = screen.SetColours({kPageFg, kPageBg});
  DrawWindow(screen, ctx.terminal, ctx.clock, page.inside, page.title,
             {FrameStyle::DoubleTopAndBottom, page.flags, colours});
  DrawPage(ctx, page);
  SetTextColours(screen);
  const int size = static_cast<int>(page.fields.size());
  Key pressed = key::kNone;
  int current = 0;
  FieldExit exit;
  bool historyMoved = false;
  // exit gets its value in the condition before LeavesSection reads it; any exit that does not
  // leave picks the next field through NextInRing over the page's field count.
  while (!LeavesSection(exit = FieldCycle(ctx, page, page.fields[static_cast<std::size_t>(current)],
                                          pressed, historyMoved))) {
    current = NextInRing(current, exit, size);
  }
  screen.RestoreScreen(1);
  // An undo here may have taken back a change of the page underneath.
  if (historyMoved) DrawPresetPage(ctx, PresetNameOf(EditCopy(ctx)));
}

}  // namespace

void OtherPresetOptionsPage(EditContext& ctx) {
  RunPage(ctx, kOtherPresetPage);
}

void ControllerOptionsPage1(EditContext& ctx) {
  RunPage(ctx, kController1Page);
}

void ControllerOptionsPage2(EditContext& ctx) {
  RunPage(ctx, kController2Page);
}

void DrawOtherPresetOptions(EditContext& ctx) {
  DrawPage(ctx, kOtherPresetPage);
}

void DrawControllerOptions1(EditContext& ctx) {
  DrawPage(ctx, kController1Page);
}

void DrawControllerOptions2(EditContext& ctx) {
  DrawPage(ctx, kController2Page);
}

// Walks the pages in the fixed order Other, Controller 1, Controller 2, each in ring order, giving
// 22 + 34 + 13 = 69 entries; the kind comes from KindOf for the field alone.
std::vector<SoundParameter> OptionPageParameters() {
  std::vector<SoundParameter> parameters;
  for (const OptionPage* page : {&kOtherPresetPage, &kController1Page, &kController2Page}) {
    for (const OptionField& field : page->fields) {
      parameters.push_back(
          {field.field, field.item, field.minimum, field.maximum, KindOf(field.field)});
    }
  }
  return parameters;
}

}  // namespace pk
