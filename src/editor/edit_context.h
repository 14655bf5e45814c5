#pragma once

#include "editor/editor_state.h"
#include "preset/preset_state.h"
#include "sound/sound_context.h"

namespace pk {

// The sound context with the bank editor's state: the open bank's list and the preset
// records being edited.
struct EditContext : SoundContext {
  using SoundContext::SoundContext;

  EditorState editor;
  PresetState presets;
};

}  // namespace pk
