#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"

namespace pk {

class Clock;
class MidiOut;

// Sends the dumps through `midi` with the progress on the error stream, then closes the
// output (the sounding notes off, what was sent let leave the port). An ending signal
// (Ctrl-C) stops the send between two dumps; the outcome then carries it. A port that
// fails ends the send with status 1. `what` starts the closing line ("BANK: "),
// `portName` names the port in it. `gap` is the pause after each dump, counted in the
// time left.
CliOutcome SendWithProgress(MidiOut& midi, Clock& clock, const std::vector<std::string_view>& dumps,
                            const CliIo& io, const std::string& what, const std::string& portName,
                            std::chrono::milliseconds gap = {});

}  // namespace pk
