#pragma once

#include "preset/bank_file.h"

namespace pk {

// The bank being edited, as the page sees it.
struct BankSession {
  int position = 0;      // 1-based position of the preset on the page; 0 ends the editing
  BankFile workingFile;  // the working copy, open while the bank is edited
};

}  // namespace pk
