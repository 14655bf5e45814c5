/*
 * Turns a name the user wrote into an opened output port, and lists ports for display.
 * OpenMidiPort hands LookUpPort two callbacks: one opens a file path, the other picks a port on
 * one interface with ChoosePort and opens it, through OpenAlsaPort or OpenJackPort. A pattern
 * matches as a case-insensitive substring, or for a client:port number as an exact ending of an
 * ALSA name; an empty pattern takes the first port that is no through port. ListMidiPorts shows
 * each port by the short name a user can type.
 */
#include "midi/port_finder.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"
#include "midi/file_port.h"
#include "midi/jack_port.h"
#include "midi/port_lookup.h"
#include "midi/port_message.h"
#include "midi/rtmidi_port.h"

namespace pk {
namespace {

// "20:0": ALSA's client:port numbers, which its port names end with.
bool IsClientPortNumber(std::string_view pattern) {
  const auto colon = pattern.find(':');
  // Digits are needed on both sides of the colon, so ":0" and "20:" fail; the second find below
  // rejects "1:2:3".
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == pattern.size()) return false;
  return std::ranges::all_of(pattern, [](char c) { return std::isdigit(c) || c == ':'; }) &&
         pattern.find(':', colon + 1) == std::string_view::npos;
}

std::string Prefixed(SequencerApi api, const std::string& name) {
  // For example "alsa:" followed by the port's full name.
  return std::string(SequencerApiPrefix(api)) + ":" + name;
}

// The port the pattern picks on one interface, opened; nothing when it picks none there
// (problem then says why, if the interface cannot run here).
std::optional<OpenedPort> OpenOnAlsa(const std::string& pattern, Clock& clock, int bytesPerSecond,
                                     std::string& problem) {
  const auto names = ListAlsaPorts(problem);
  // When the interface cannot run, the list is empty and nothing is picked; problem keeps the
  // listing's reason.
  const auto index = ChoosePort(names, pattern);
  if (!index) return std::nullopt;
  OpenedPort opened;
  opened.port = OpenAlsaPort(names[*index], clock, bytesPerSecond, opened.error);
  // The reason is wrapped with the prefixed name: "MIDI port alsa:NAME: reason."
  if (!opened.port)
    opened.error = PortMessage(Prefixed(SequencerApi::Alsa, names[*index]), opened.error);
  return opened;
}

// As OpenOnAlsa, with one JACK client from the listing to the sending.
std::optional<OpenedPort> OpenOnJack(const std::string& pattern, Clock& clock, int bytesPerSecond,
                                     std::string& problem) {
  // OpenJackPort lists the ports itself and calls the lambda to choose; an empty chosen name
  // counts as nothing picked.
  JackOpening jack = OpenJackPort(
      [&](const std::vector<std::string>& names) { return ChoosePort(names, pattern); }, clock,
      bytesPerSecond);
  if (jack.chosen.empty()) {
    problem = jack.error;
    return std::nullopt;
  }
  // The error stays empty unless the port failed to open.
  OpenedPort opened{std::move(jack.port), ""};
  if (!opened.port)
    opened.error = PortMessage(Prefixed(SequencerApi::Jack, jack.chosen), jack.error);
  return opened;
}

// The output ports of one interface by their full names.
std::vector<std::string> ListOn(SequencerApi api) {
  std::string problem;
  // The reason is dropped: an interface that cannot run simply lists nothing.
  return api == SequencerApi::Jack ? ListJackPorts(problem) : ListAlsaPorts(problem);
}

}  // namespace

std::optional<std::size_t> ChoosePort(const std::vector<std::string>& names,
                                      const std::string& pattern) {
  // A nonempty pattern must match; through ports are skipped only when no pattern is given.
  if (!pattern.empty()) return MatchPortName(names, pattern);
  const auto it = std::ranges::find_if(names, [](const auto& n) { return !IsThroughPort(n); });
  if (it == names.end()) return std::nullopt;
  return static_cast<std::size_t>(it - names.begin());
}

bool IsNoPort(std::string_view name) {
  return LowerCase(name) == "none";
}

bool IsThroughPort(std::string_view name) {
  return LowerCase(name).find("midi through") != std::string::npos;
}

std::optional<std::size_t> MatchPortName(const std::vector<std::string>& names,
                                         std::string_view pattern) {
  if (pattern.empty()) return std::nullopt;
  const bool number = IsClientPortNumber(pattern);
  const std::string wanted = LowerCase(pattern);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (number) {
      // ALSA names end in " client:port".
      const std::string suffix = " " + std::string(pattern);
      if (names[i].ends_with(suffix)) return i;
    } else if (LowerCase(names[i]).find(wanted) != std::string::npos) {
      return i;
    }
  }
  return std::nullopt;
}

OpenedPort OpenMidiPort(const std::string& name, Clock& clock, int bytesPerSecond) {
  // "none" yields a null port and an empty error, so output is off with no message.
  if (IsNoPort(name)) return {};
  OpenedPort opened;
  const std::string notOpened = LookUpPort(
      name, "output",
      [&](const std::string& path) {
        opened.port = OpenFilePort(path, opened.error);
        // An empty string tells LookUpPort the file is open.
        return opened.port ? std::string{} : opened.error;
      },
      [&](SequencerApi api, const std::string& pattern,
          std::string& problem) -> std::optional<std::string> {
        std::optional<OpenedPort> found = api == SequencerApi::Jack
                                              ? OpenOnJack(pattern, clock, bytesPerSecond, problem)
                                              : OpenOnAlsa(pattern, clock, bytesPerSecond, problem);
        // No value lets LookUpPort try the next interface; any string, an error too, ends its
        // search.
        if (!found) return std::nullopt;
        opened = std::move(*found);
        return opened.error;
      });
  // LookUpPort's result is already the full message, or empty when a port is open.
  opened.error = notOpened;
  return opened;
}

std::vector<std::string> ListMidiPorts() {
  std::vector<std::string> lines;
  for (const SequencerApi api : kSequencerApis) {
    for (const auto& name : ListOn(api)) {
      const std::string prefix = std::string(SequencerApiPrefix(api)) + ":";
      // ALSA's client:port number is the short form; JACK names are short already.
      const auto blank = name.rfind(' ');
      // A name such as "Board 20:0" is listed as "alsa:20:0  Board"; names without a trailing
      // number keep their full form.
      if (api == SequencerApi::Alsa && blank != std::string::npos &&
          IsClientPortNumber(std::string_view(name).substr(blank + 1))) {
        lines.push_back(prefix + name.substr(blank + 1) + "  " + name.substr(0, blank));
      } else {
        lines.push_back(prefix + name);
      }
    }
  }
  return lines;
}

}  // namespace pk
