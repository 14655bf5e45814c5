#include "midi/input_finder.h"

#include <algorithm>

#include "midi/port_finder.h"
#include "midi/port_message.h"
#include "midi/rtmidi_input.h"
#include "midi/rtmidi_port.h"

namespace pk {
namespace {

constexpr SequencerApi kAllApis[] = {SequencerApi::Alsa, SequencerApi::Jack};

OpenedInput OpenSequencer(const std::vector<SequencerApi>& apis, const std::string& pattern,
                          const std::string& shownName) {
  std::string problems;
  for (const SequencerApi api : apis) {
    std::string problem;
    const auto names = ListSequencerInputs(api, problem);
    std::optional<std::size_t> index;
    if (pattern.empty()) {
      const auto it = std::ranges::find_if(names, [](const auto& n) { return !IsThroughPort(n); });
      if (it != names.end()) index = static_cast<std::size_t>(it - names.begin());
    } else {
      index = MatchPortName(names, pattern);
    }
    if (index) {
      OpenedInput opened;
      opened.input = OpenSequencerInput(api, names[*index], opened.error);
      if (!opened.input) {
        opened.error =
            PortMessage(std::string(SequencerApiPrefix(api)) + ":" + names[*index], opened.error);
      }
      return opened;
    }
    if (!problem.empty()) {
      problems += problems.empty() ? " (" : "; ";
      problems += std::string(SequencerApiPrefix(api)) + ": " + problem;
    }
  }
  if (!problems.empty()) problems += ")";
  if (pattern.empty()) return {nullptr, FullSentence("No MIDI input port found" + problems)};
  return {nullptr, PortMessage(shownName, "no such input port" + problems)};
}

}  // namespace

OpenedInput OpenMidiInput(const std::string& name) {
  if (name.starts_with("file:")) {
    OpenedInput opened;
    opened.input = OpenFileInput(name.substr(5), opened.error);
    if (!opened.input) opened.error = PortMessage(name, opened.error);
    return opened;
  }
  for (const SequencerApi api : kAllApis) {
    const std::string prefix = std::string(SequencerApiPrefix(api)) + ":";
    if (name.starts_with(prefix)) return OpenSequencer({api}, name.substr(prefix.size()), name);
  }
  return OpenSequencer({std::begin(kAllApis), std::end(kAllApis)}, name, name);
}

std::vector<std::string> ListMidiInputs() {
  std::vector<std::string> lines;
  for (const SequencerApi api : kAllApis) {
    std::string problem;
    for (const auto& name : ListSequencerInputs(api, problem)) {
      lines.push_back(std::string(SequencerApiPrefix(api)) + ":" + name);
    }
  }
  return lines;
}

}  // namespace pk
