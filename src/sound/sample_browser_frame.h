#pragma once

#include <string_view>

#include "ui/rect.h"

namespace pk {

struct SoundContext;
class Screen;

// What the two sample browsers (the MIDI Options sample audition and the preset page's
// sample select) share: a help window, and boxes for the name line, the number and the
// description of the sample shown.

// The name line: a prompt, then the name in a field of this width.
inline constexpr Point kSampleNamePrompt{15, 9};
inline constexpr int kSampleNameWidth = 25;

// The help window with this title in white on red, then the three boxes growing in white
// on black. The colours are left at white on black.
void DrawSampleBrowser(SoundContext& ctx, std::string_view title);

// The sample's number and description in their boxes, over what they showed before.
void ShowSampleNumberAndDescription(Screen& screen, int sample);

}  // namespace pk
