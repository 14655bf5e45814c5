#pragma once

#include <string>

#include "preset/bank_file.h"

namespace pk {

// One bank open in the editor. The bank file itself is not written while it is edited:
// its working copy (base name + ".$$$") takes every saved preset, and a backup (base
// name + ".BAK"), made when the first change goes into the working copy, keeps the bank
// as it was opened. Names keep their case on disk, so
// "mybank.pbk" works through "mybank.$$$" and "mybank.BAK".
struct BankSession {
  std::string directory;  // the bank directory: "" (the current one) or ending in "/"
  std::string baseName;   // the bank's name without its extension
  std::string extension;  // as on disk, dot included: ".PBK", ".syx"
  BankFile file;          // the working copy, open while the bank is edited
  int position = 0;       // 1-based position of the preset being edited; 0 ends the editing
  // Where the preset in the records was read from; it is saved back there, whatever
  // its PresetNumber says, so that banks numbered otherwise than by position keep their
  // order.
  int readPosition = 0;
  bool backupMade = false;  // the backup was made in this session

  std::string BankPath() const { return directory + baseName + extension; }
  std::string WorkingPath() const { return directory + baseName + ".$$$"; }
  std::string BackupPath() const { return directory + baseName + ".BAK"; }
};

// A session for a bank file name as the bank list gives it (no directory), split at its
// last dot; nothing is opened.
BankSession NewBankSession(const std::string& directory, const std::string& bankFile);

}  // namespace pk
