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

}  // namespace pk
