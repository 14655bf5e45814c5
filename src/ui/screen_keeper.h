#pragma once

#include "ui/screen.h"

namespace pk {

// Keeps the screen shown and buffer 1 across a screen opened from inside another one
// (F8, F9, Shift-F2). Buffer 1 holds what an open pop-up covers, and the screen opened
// saves into it too; without this, the pop-up would, when it closed, put back a screen
// with itself on it.
class ScreenKeeper {
 public:
  explicit ScreenKeeper(Screen& screen)
      : screen_(screen), shown_(screen.Cells()), saved_(screen.SavedBuffer(1)) {}
  ~ScreenKeeper() {
    screen_.SetCells(shown_);
    screen_.SetSavedBuffer(1, saved_);
  }
  ScreenKeeper(const ScreenKeeper&) = delete;
  ScreenKeeper& operator=(const ScreenKeeper&) = delete;

 private:
  Screen& screen_;
  Grid shown_;
  Grid saved_;
};

}  // namespace pk
