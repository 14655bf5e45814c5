#pragma once

#include "editor/edit_context.h"
#include "support/sound_harness.h"

namespace pk::test {

// The bank editor's context on the fakes.
using EditHarness = SoundLayerHarness<EditContext>;

}  // namespace pk::test
