#pragma once

#include <vector>

#include "editor/sound_design.h"

namespace pk {

struct EditContext;

// The pop-up pages for the parameters the preset page has no room for: each saves the
// screen, lets the user step round its fields and change them in the edit copy, and puts
// the screen back when a field is left with a leaving key (Esc, Enter, an Alt key, ...).
void OtherPresetOptionsPage(EditContext& ctx);
void ControllerOptionsPage1(EditContext& ctx);
void ControllerOptionsPage2(EditContext& ctx);

// Write every label of the page with the edit copy's value after it, in the current
// colours.
void DrawOtherPresetOptions(EditContext& ctx);
void DrawControllerOptions1(EditContext& ctx);
void DrawControllerOptions2(EditContext& ctx);

// Every field of the three pages with its range, in page order.
std::vector<SoundParameter> OptionPageParameters();

}  // namespace pk
