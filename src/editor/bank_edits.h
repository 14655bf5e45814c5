#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preset/bank_file.h"
#include "preset/preset_codec.h"

namespace pk {

// The librarian's operations on whole dumps of a bank, below any screen. Positions are
// 1-based. Presets link to presets of the same bank by position: link value v names the
// preset at position v + 1.

// The dump a copied preset becomes when it is pasted over `replaced`: every byte as
// copied but the preset number, which stays the replaced one's, so that the bank keeps
// its numbering.
DumpBytes PastedDump(const DumpBytes& copied, const DumpBytes& replaced);

// The three link values of a dump (parameters 12-14, unsigned: 7F 7F, no link, is 16383).
int LinkValue(const DumpBytes& dump, int link);
void SetLinkValue(DumpBytes& dump, int link, int value);

// Swaps the presets at positions a and b of the bank's dumps. Each position keeps its own
// preset number, and every link of the bank that named one of the two positions names the
// other one afterwards, so that a layered sound stays layered. Positions outside the bank
// change nothing.
void SwapPresets(std::vector<DumpBytes>& dumps, int a, int b);

// The whole dumps of a bank file, in order; a trailing part dump is not one.
std::vector<DumpBytes> ReadDumps(BankFile& file);

// SwapPresets on the bank file: only the dumps that change are written. False when a write
// failed; the dumps written before it are then put back as far as the file allows.
bool SwapPresetsInFile(BankFile& file, int a, int b);

// The file a preset is exported to: its name without leading or trailing blanks, every
// character that is not a letter, a digit, "-" or "_" made "_", and ".syx"; "PRESET.syx"
// for a blank name.
std::string ExportFileName(std::string_view presetName);

// The dump as a file's bytes.
std::string DumpText(const DumpBytes& dump);

}  // namespace pk
