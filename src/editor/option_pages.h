#pragma once

#include <vector>

#include "editor/sound_design.h"

namespace pk {

struct Context;

// The pop-up pages for the parameters the preset page has no room for: each saves the
// screen, lets the user step round its fields and change them in the edit copy, and puts
// the screen back when a field is left with a leaving key (Esc, Enter, an Alt key, ...).
void OtherPresetOptionsPage(Context& ctx);
void ControllerOptionsPage1(Context& ctx);
void ControllerOptionsPage2(Context& ctx);

// Write every label of the page with the edit copy's value after it, in the current
// colours.
void DrawOtherPresetOptions(Context& ctx);
void DrawControllerOptions1(Context& ctx);
void DrawControllerOptions2(Context& ctx);

// Every field of the three pages with its range, in page order.
std::vector<SoundParameter> OptionPageParameters();

}  // namespace pk
