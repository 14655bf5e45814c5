#pragma once

#include <string>
#include <vector>

#include "ui/colours.h"
#include "ui/rect.h"

namespace pk {

// Item texts numbered from 1; entry 0 is never shown. Lists grow as needed.
using MenuList = std::vector<std::string>;

// What the caller of a pop-up list sets: the items shown, where the first one goes, the
// colours before the offset, whether digit keys choose (nonzero) and the item highlighted
// when the list opens (0: the first).
struct MenuControl {
  int count = 0;
  int left = 0;
  int top = 0;
  int numberKeys = 0;
  ColourPair colours;
  int start = 0;
};

// What a pop-up list gives back.
struct MenuOutcome {
  int choice = 0;       // the item chosen; 0 for Esc, and when there was nothing to choose
  int highlighted = 0;  // the item highlighted when the list closed
  Rect list;            // the items' area: as wide as the longest, as high as shown
  ColourPair colours;   // the colours used: offset added, monochrome rule applied
};

}  // namespace pk
