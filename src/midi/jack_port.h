#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "midi/midi_port.h"

namespace pk {

class Clock;

// Picks one of the listed port names, or none.
using JackPortChoice =
    std::function<std::optional<std::size_t>(const std::vector<std::string>& names)>;

// libjack prints to stderr, which would land on the full-screen display; after this its
// messages go nowhere (the status bits of its calls say what went wrong).
void SilenceJackMessages();

// JACK's MIDI inputs by their full names ("client:port"), listed through one client that
// is closed again. Empty when there are none or no server runs; then problem says why.
// Never prints anything.
std::vector<std::string> ListJackPorts(std::string& problem);

// Lists the ports, chooses one and sends to it, all through one JACK client, which also
// hears the server go. Messages are paced at bytesPerSecond. Null when the choice found
// none (notFound set, problem says why when the server is not there) or the port could
// not be opened (error says why). Never prints anything.
struct JackOpening {
  std::unique_ptr<MidiPort> port;
  std::string chosen;  // the full name of the chosen port, when one was chosen
  std::string error;
};
JackOpening OpenJackPort(const JackPortChoice& choose, Clock& clock, int bytesPerSecond);

}  // namespace pk
