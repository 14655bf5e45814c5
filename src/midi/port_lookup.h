#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "midi/rtmidi_port.h"

namespace pk {

// The sequencer interfaces, in the order a name without a prefix is looked for.
inline constexpr SequencerApi kSequencerApis[] = {SequencerApi::Alsa, SequencerApi::Jack};

// Opens the device or file of a "file:PATH" name; returns why not, or "" when it did.
using OpenFileByPath = std::function<std::string(const std::string& path)>;
// Opens the port that the pattern picks on one sequencer interface. Nothing when it picks
// none there (then `problem` says why, if the interface cannot run here); else the
// message of a failed opening, or "" when the port is open.
using OpenOnInterface = std::function<std::optional<std::string>(
    SequencerApi api, const std::string& pattern, std::string& problem)>;

// The rules of port names, the same for output and input ports ("output", "input" in
// `kind`): file:PATH a device node or file; alsa:NAME and jack:NAME a port of that
// interface; NAME the same on ALSA, then JACK. Returns "" when a port was opened, else
// the message for the user.
std::string LookUpPort(const std::string& name, std::string_view kind,
                       const OpenFileByPath& openFile, const OpenOnInterface& openOn);

}  // namespace pk
