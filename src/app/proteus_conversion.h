#pragma once

namespace pk {

struct Context;

// Lets the user pick a Proteus bank and writes, into the current directory, the bank
// made ready for the WaveBlaster (base name + ".PKB") and a Cakewalk patch-name file for
// it (base name + ".INI"). Both are replaced whole or not at all; a failure is shown.
void ConvertProteusBank(Context& ctx);

}  // namespace pk
