#pragma once

#include <string>
#include <vector>

namespace pk {

// Item texts numbered from 1; entry 0 is never shown. Lists grow as needed.
using MenuList = std::vector<std::string>;

// The first nine fields in the order callers know them; fg and bg come back as the colours
// used.
struct MenuControl {
  int choice = 0;
  int count = 0;
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int numberKeys = 0;
  int fg = 0;
  int bg = 0;
  int start = 0;        // the item highlighted when the list opens (0: the first); used once
  int highlighted = 0;  // on return, the item highlighted when the list closed
};

// The main menu's own state: empty title until the screen has been drawn once; the row
// of the highlighted entry (12 to 17) is kept from one call to the next.
struct MainMenuState {
  std::string mainTitle;
  int choiceRow = 12;
};

// The menu lists of the shell and their control records.
struct MenuState {
  MenuList menuList{1};      // shared by the menus and pick lists of the shell
  MenuList midiFileList{1};  // the MIDI file list
  MenuControl menuControl;
  MenuControl midiFileControl;
  MainMenuState mainMenu;
};

}  // namespace pk
