#pragma once

#include "ui/menu_state.h"

namespace pk {

// The open bank as the editor shows it: the pop-up list of its presets and what the link
// fields name.
struct EditorState {
  MenuList presetList{1};  // "number. name" of each preset of the open bank
  int presetCount = 0;
  MenuControl presetListControl;
};

}  // namespace pk
