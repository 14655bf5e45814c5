/*
 * Opens a MIDI input by name through LookUpPort, giving it one way to open a file path and one to
 * open a sequencer port, and lists every sequencer input under its API prefix.
 */
#include "midi/input_finder.h"

#include "midi/port_finder.h"
#include "midi/port_lookup.h"
#include "midi/port_message.h"
#include "midi/rtmidi_input.h"
#include "midi/rtmidi_port.h"

namespace pk {

OpenedInput OpenMidiInput(const std::string& name) {
  OpenedInput opened;
  const std::string notOpened = LookUpPort(
      name, "input",
      [&](const std::string& path) {
        opened.input = OpenFileInput(path, opened.error);
        // Both lambdas report success as an empty string and failure as a message; the sequencer
        // one returns nullopt when no listed name matches the pattern.
        return opened.input ? std::string{} : opened.error;
      },
      [&](SequencerApi api, const std::string& pattern,
          std::string& problem) -> std::optional<std::string> {
        const auto names = ListSequencerInputs(api, problem);
        const std::optional<std::size_t> index = ChoosePort(names, pattern);
        if (!index) return std::nullopt;
        opened.input = OpenSequencerInput(api, names[*index], opened.error);
        if (opened.input) return std::string{};
        return PortMessage(std::string(SequencerApiPrefix(api)) + ":" + names[*index],
                           opened.error);
      });
  // error takes whatever LookUpPort returns, replacing any text a lambda left in it.
  opened.error = notOpened;
  return opened;
}

std::vector<std::string> ListMidiInputs() {
  std::vector<std::string> lines;
  for (const SequencerApi api : kSequencerApis) {
    // problem is thrown away: an API that cannot list simply adds no lines.
    std::string problem;
    for (const auto& name : ListSequencerInputs(api, problem)) {
      lines.push_back(std::string(SequencerApiPrefix(api)) + ":" + name);
    }
  }
  return lines;
}

}  // namespace pk
