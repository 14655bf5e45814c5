#pragma once

#include <string>
#include <string_view>

namespace pk {

// A Proteus bank made ready for the WaveBlaster: the bank itself and a Cakewalk
// patch-name file for it.
struct ConvertedBank {
  std::string bank;      // the converted dumps, in file order
  std::string nameFile;  // the patch-name (.INI) text, lines ending in CR LF
  int presets = 0;       // dumps converted
};

// Puts one instrument parameter (low byte, high byte) into the board's form: a Proteus
// number v of 1-127 (v, 0) becomes sample v (v, 0A), any number above 128 becomes
// (w, 0B). A low byte of 0 is left as it is.
void FixInstrument(char& low, char& high);

// Converts every whole 265-byte block of `proteusBank` that starts with F0: both
// instruments fixed, nothing else changed (the checksum included). Other blocks, and a
// short last block, are left out of both outputs. `baseName` names the bank in the
// patch-name file.
ConvertedBank ConvertProteusBytes(std::string_view proteusBank, std::string_view baseName);

// A bank file's name without its extension: the base of the converted files' names.
std::string_view BankBaseName(std::string_view fileName);

}  // namespace pk
