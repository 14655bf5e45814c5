#pragma once

namespace pk {

struct Context;

// Steps through the board's samples 1 to 255 with their names and descriptions; F1, F2,
// Shift-Tab and Enter audition the one shown. Ends with Esc or after Enter's audition.
void SampleAuditionScreen(Context& ctx);

}  // namespace pk
