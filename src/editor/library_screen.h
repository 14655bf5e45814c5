#pragma once

#include <optional>
#include <string>

namespace pk {

struct EditContext;

// A preset chosen in the Library: its bank's file name in the bank directory and its
// position there.
struct LibraryChoice {
  std::string bankFile;
  int position = 0;
  bool operator==(const LibraryChoice&) const = default;
};

// "Library": every preset of every bank in the bank directory in one list, a line each:
// the bank's name, the position and the preset's name. Typing the start of a name finds
// the preset; F5 copies the highlighted one for F6 to paste into any bank; F3 shows only
// the presets whose sound another one shares ("Same Sound"), each group together with its
// size, and F3 or Esc there goes back to the whole list. Banks that cannot be read are
// left out and counted on the foot line. Gives the preset chosen with Enter, or nothing
// for Esc.
std::optional<LibraryChoice> LibraryScreen(EditContext& ctx);

}  // namespace pk
