#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

struct Context;

// The port name of a --list-midi line: the text before the two blanks that start the
// system's own name, or the whole line.
std::string PortNameOfListing(const std::string& line);

// Lets the user choose a port from the lines --list-midi prints, after "none" (no port);
// returns the name to keep in the settings, or nothing for Esc. The title says which
// port ("MIDI Out", "MIDI In").
std::optional<std::string> PickMidiPort(Context& ctx, const std::vector<std::string>& listing,
                                        std::string_view title);

}  // namespace pk
