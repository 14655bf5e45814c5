#pragma once

#include <string>
#include <string_view>

#include "config/settings.h"

namespace pk {

// The values the configure screen saves, in the form the settings file holds them.
struct ConfigValues {
  std::string video;          // "B" bright, anything else normal
  std::string address;        // output on/off as hex digits; "0" turns output off
  std::string mixer;          // the lines below are left out when their value is empty
  std::string player;         // program and options
  std::string altMid;         // path without its ".mid"
  std::string midDirectory;   // without a trailing "/"
  std::string bankDirectory;  // without a trailing "/"
  std::string midiOut;        // port name as OpenMidiPort takes it
  std::string midiIn;         // input port name as OpenMidiInput takes it
  std::string dumpGap;        // milliseconds; empty for none

  bool operator==(const ConfigValues&) const = default;
};

// The settings as the file holds them; empty settings give empty values.
ConfigValues ConfigValuesOf(const Settings& settings);

// The new text of the settings file. The lines that set a value of the form are replaced
// where they stand (the first of them; repeats are dropped), those not there yet are
// appended in the form's order, and every other line (comments, keys of other versions)
// is kept as it was. New lines end as the file's first line does, CR LF in a new file.
std::string SettingsFileText(std::string_view oldText, const ConfigValues& values);

// Writes the settings file into `directory` (ending in "/"), creating the directory when
// missing, and replacing the file atomically. `newText` gets what was written. On failure
// the old file is untouched and `error` is one sentence for the user.
bool WriteSettingsFile(const std::string& directory, const ConfigValues& values,
                       std::string& newText, std::string& error);

}  // namespace pk
