#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pk {

struct Context;

// The port name of a --list-midi line: the text before the two blanks that start the
// system's own name, or the whole line.
std::string PortNameOfListing(const std::string& line);

// Lets the user choose the output port from the lines --list-midi prints, after "none"
// (output off); returns the name to keep in the settings, or nothing for Esc.
std::optional<std::string> PickMidiPort(Context& ctx, const std::vector<std::string>& listing);

}  // namespace pk
