#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pk {

// A Proteus bank made ready for the WaveBlaster: the bank itself and a Cakewalk
// patch-name file for it.
struct ConvertedBank {
  std::string bank;      // the converted dumps, in file order
  std::string nameFile;  // the patch-name (.INI) text, lines ending in CR LF
  int presets = 0;       // dumps converted
  // The blocks left out, each as "position 10 has no F7 at its end" (265-byte blocks
  // counted from 1): a damaged dump is no part of the converted bank.
  std::vector<std::string> leftOut;
};

// Puts one instrument parameter (low byte, high byte) into the board's form: a Proteus
// number v of 1-127 (v, 0) becomes sample v (v, 0A), any number above 128 becomes
// (w, 0B). A low byte of 0 is left as it is.
void FixInstrument(char& low, char& high);

// Converts every 265-byte block of `proteusBank` that is a well-formed dump: both
// instruments fixed and, when that changed one, the checksum set right; nothing else
// changed. Other blocks, and a short last block, are left out of both outputs.
// `baseName` names the bank in the patch-name file.
ConvertedBank ConvertProteusBytes(std::string_view proteusBank, std::string_view baseName);

// A bank file's name without its extension: the base of the converted files' names.
std::string_view BankBaseName(std::string_view fileName);

}  // namespace pk
