#pragma once

#include <string>
#include <vector>

#include "preset/preset_library.h"

namespace pk {

// A bank the library left out, and why.
struct LeftOutBank {
  std::string path;
  std::string reason;
};

// Adds the banks of a directory: its *.PBK and *.SYX files (any case), sorted by name as
// the bank list shows them. `prefix` is "" (the current directory) or ends in "/". Banks
// that cannot be read or hold no preset dump go to leftOut; a directory that cannot be
// listed holds no bank.
void AddBankDirectory(Library& library, const std::string& prefix,
                      std::vector<LeftOutBank>& leftOut);

// Adds one bank file; false (and the reason in leftOut) when it is left out.
bool AddBankFile(Library& library, const std::string& path, std::vector<LeftOutBank>& leftOut);

// The paths a sub-command names: a directory stands for its banks, anything else is a bank
// file. False when a named bank file was left out (a directory's banks may be).
bool AddBankPaths(Library& library, const std::vector<std::string>& paths,
                  std::vector<LeftOutBank>& leftOut);

}  // namespace pk
