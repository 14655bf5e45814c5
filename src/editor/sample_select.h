#pragma once

#include <string>

namespace pk {

struct EditContext;

// The sample browser of instrument layer 1 or 2: shows one of the board's samples at a
// time, starting at `sample`, and lets the user move through them (also by typing the
// start of a name), audition the edit copy with the one shown (F1, F2, which store it in
// the layer's instrument field) and store it (Enter) or leave (Esc). `sample` comes back
// as the last one shown; the result is its name, which is also drawn selected on the
// page.
std::string SampleSelect(EditContext& ctx, int layer, int& sample);

}  // namespace pk
