#pragma once

#include <string>
#include <string_view>

namespace pk {

// What the user reads about a port: "MIDI port NAME: reason." Reasons come from the
// libraries and the system as bare phrases; the program adds the full stop, so that a
// sentence can follow ("... MIDI output is off now.").
std::string PortMessage(std::string_view portName, std::string_view reason);

// The text with a full stop at its end, unless it ends a sentence already.
std::string FullSentence(std::string text);

}  // namespace pk
