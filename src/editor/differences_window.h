#pragma once

#include <string_view>

#include "preset/preset_codec.h"

namespace pk {

struct UiContext;

// Lists every parameter in which `after` differs from `before` (see DumpDifferences), one
// line each with its label and both values, in a list titled `title` that Esc closes. The
// screen, buffer 1 and the cursor come back as they were. Gives false, showing nothing,
// when the dumps do not differ.
bool ShowDifferences(UiContext& ctx, std::string_view title, const DumpBytes& before,
                     const DumpBytes& after);

}  // namespace pk
