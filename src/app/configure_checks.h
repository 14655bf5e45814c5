#pragma once

#include <string>
#include <string_view>

namespace pk {

// The cleaning of a configure-screen path: blanks at either end removed (inner ones are
// part of names such as "My Banks"), upper-cased only when asked, and the extension
// (any case) taken off when the text ends in it.
std::string CleanFieldValue(std::string_view text, bool upperCase, std::string_view extension);

// A leading "~" (alone or before "/") as the home directory.
std::string ExpandHome(std::string_view path, std::string_view home);

// What the configure screen checks a path for.
enum class PathCheck {
  Program,        // a program that can be run: on PATH, or an executable file with a "/"
  MidiFile,       // a MIDI file, with or without its ".mid" in any case
  MidiDirectory,  // a directory holding MIDI files
  BankDirectory,  // a directory holding bank files
};

// The lines of the "Uh-Oh!" window for a path that fails its check; empty when it passes.
// For a program only the first word (the rest are its options) is looked for.
struct PathProblem {
  std::string heading;
  std::string name;
};
PathProblem CheckPath(const std::string& path, PathCheck check, std::string_view searchPath);

}  // namespace pk
