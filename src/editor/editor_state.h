#pragma once

#include <optional>
#include <string>

#include "base/random_source.h"
#include "editor/edit_history.h"
#include "platform/keys.h"
#include "preset/preset_codec.h"
#include "ui/menu_control.h"

namespace pk {

// A preset copied from a bank's list, kept across banks until the program ends.
struct CopiedPreset {
  DumpBytes dump{};
  std::string label;  // what it is: "12. Piano from XR.PBK"
};

// The open bank as the editor shows it: the pop-up list of its presets and what the link
// fields name.
struct EditorState {
  MenuList presetList{1};  // "number. name" of each preset of the open bank
  int presetCount = 0;
  // Where the list of a bank was left, so that opening the same bank again goes back there.
  std::string placeBank;
  int placeItem = 0;
  std::optional<CopiedPreset> clipboard;
  EditHistory history;               // of the preset being edited
  Key lastKey;                       // the last key the editor read: what made the next change
  EditHistory::Time lastKeyTime{0};  // when it was read
  RandomSource random;               // of mutate; seeded once per run
};

}  // namespace pk
