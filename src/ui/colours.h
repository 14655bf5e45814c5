#pragma once

namespace pk {

// A foreground 0-31 (16-31 blink) on a background 0-7.
struct ColourPair {
  int fg = 7;
  int bg = 0;
  bool operator==(const ColourPair&) const = default;
};

// What the command line asks of the colours: the monochrome scheme, bright colours, or both.
struct ColourChoice {
  bool mono = false;
  bool bright = false;
  bool operator==(const ColourChoice&) const = default;
};

// The main menu's colours, stored without the offset; the menu adds it when it uses them,
// except to a fixed information foreground (black on the monochrome scheme, bright or not).
struct ColourScheme {
  ColourPair frame;
  ColourPair choices;
  ColourPair info;
  bool infoFgFixed = false;
};

inline constexpr ColourScheme kColourDisplayScheme{{3, 0}, {7, 1}, {7, 3}, false};
inline constexpr ColourScheme kMonochromeScheme{{2, 0}, {2, 0}, {0, 7}, true};

// Colour state: the offset (0 normal, 8 bright) added to most foregrounds, whether the
// display is treated as colour, and the main menu's scheme.
struct ColourState {
  int offset = 0;
  bool colourDisplay = true;
  ColourScheme scheme = kColourDisplayScheme;
};

}  // namespace pk
