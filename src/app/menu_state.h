#pragma once

#include <string>

#include "ui/menu_control.h"

namespace pk {

// The main menu's own state: empty title until the screen has been drawn once; the row
// of the highlighted entry (12 to 17) is kept from one call to the next.
struct MainMenuState {
  std::string mainTitle;
  int choiceRow = 12;
};

// The menu lists of the shell.
struct MenuState {
  MenuList menuList{1};      // shared by the menus and pick lists of the shell
  MenuList midiFileList{1};  // the MIDI file list
  MainMenuState mainMenu;
};

}  // namespace pk
