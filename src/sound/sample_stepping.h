#pragma once

#include <optional>

#include "ui/text_field.h"

namespace pk {

// The keys both sample browsers move by: Up and Down one sample, Page Up and Page Down to
// the first and the last, Tab to sample 128 midway, Shift-Tab ten samples on. Each browser
// has its own first sample (the audition skips sample 0, "none"). The next sample, or
// nothing when the key moves nowhere.
std::optional<int> SteppedSample(FieldExitKey pressed, int sample, int firstSample);

}  // namespace pk
