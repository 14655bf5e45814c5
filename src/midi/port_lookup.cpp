/*
 * Applies the port-name rules shared by output and input. "file:" goes to the file callback, an
 * "alsa:" or "jack:" prefix limits the search to that interface, and any other name tries each
 * interface in kSequencerApis order. The first interface whose callback picks a port ends the
 * search with that callback's result. Otherwise the problems of the tried interfaces join into one
 * message.
 */
#include "midi/port_lookup.h"

#include <vector>

#include "midi/port_message.h"

namespace pk {
namespace {

// The port the pattern picks: on these interfaces in turn.
std::string OpenSequencer(const std::vector<SequencerApi>& apis, const std::string& pattern,
                          const std::string& shownName, std::string_view kind,
                          const OpenOnInterface& openOn) {
  std::string problems;
  for (const SequencerApi api : apis) {
    std::string problem;
    // Any value, an error message included, ends the search; no value moves on.
    if (std::optional<std::string> error = openOn(api, pattern, problem)) return *error;
    if (!problem.empty()) {
      // Builds " (alsa: reason; jack: reason)".
      problems += problems.empty() ? " (" : "; ";
      problems += std::string(SequencerApiPrefix(api)) + ": " + problem;
    }
  }
  if (!problems.empty()) problems += ")";
  // An empty pattern wanted the first hardware port, so no name is quoted.
  if (pattern.empty()) {
    return FullSentence("No MIDI " + std::string(kind) + " port found" + problems);
  }
  return PortMessage(shownName, "no such " + std::string(kind) + " port" + problems);
}

}  // namespace

std::string LookUpPort(const std::string& name, std::string_view kind,
                       const OpenFileByPath& openFile, const OpenOnInterface& openOn) {
  if (name.starts_with("file:")) {
    // substr(5) strips "file:".
    const std::string reason = openFile(name.substr(5));
    return reason.empty() ? std::string{} : PortMessage(name, reason);
  }
  for (const SequencerApi api : kSequencerApis) {
    const std::string prefix = std::string(SequencerApiPrefix(api)) + ":";
    if (name.starts_with(prefix)) {
      return OpenSequencer({api}, name.substr(prefix.size()), name, kind, openOn);
    }
  }
  // Without a prefix the whole name is the pattern.
  return OpenSequencer({std::begin(kSequencerApis), std::end(kSequencerApis)}, name, name, kind,
                       openOn);
}

}  // namespace pk
