#pragma once

#include "ui/screen.h"

namespace pk {

// The editor's colour pairs: text and a section's letter (green on black) follow the
// colour offset; a selected field is black on light grey either way.
inline void SetTextColours(Screen& screen) {
  screen.SetColours({screen.colours.offset + 7, 1});
}

// Where the monochrome scheme turns every pair into the text's, the selected field is the
// text reversed, so that the field being edited stays marked.
inline void SetSelectedColours(Screen& screen) {
  if (!screen.colours.colourDisplay) {
    screen.TextColours(7, 0);
    return;
  }
  screen.SetColours({0, 7});
}

inline void SetHighlightColours(Screen& screen) {
  screen.SetColours({screen.colours.offset + 2, 0});
}

}  // namespace pk
