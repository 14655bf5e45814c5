#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pk {

// Program-wide settings, read once at start from PKEEPER.CFG and the command line.
// An empty text means the item is not configured; what needs it then does nothing.
struct Settings {
  std::string programDirectory;  // always ends in "/"
  int colourOffset = 8;          // 0 normal, 8 bright
  int dataPort = 0;              // 0: MIDI output off
  int commandPort = 0;
  int statusPort = 0;
  std::string mixerCommand;    // program and its options, split at blanks when run
  std::string playerCommand;   // the MIDI file player, same form
  std::string altMidArgument;  // the alternate MIDI file path, without ".MID"
  std::string midDirectory;    // ends in "/" when set
  std::string bankDirectory;   // ends in "/" when set
  std::string midiOut;         // MIDI output port name ("MIDI Out = " line)
  // Fixes the random source of mutate, so that a result can be had again; none: a new
  // seed each run.
  std::optional<std::uint64_t> randomSeed;
  int dumpGapMs = 0;  // pause after each dump of a bank send

  bool operator==(const Settings&) const = default;
};

}  // namespace pk
