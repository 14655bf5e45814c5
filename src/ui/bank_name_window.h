#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pk {

struct UiContext;

// What the "Save File As" window asks for: a bank name in `directory`, with the
// extension fixed. Names are letters, digits, `_` and `-`; blanks are dropped and
// letters made upper case.
struct BankNameQuestion {
  std::string directory;  // "" (the current one) or ending in "/"
  std::string extension;  // dot included, shown after the field
  std::string suggested;  // the field's text at first
  std::string_view prompt;
  std::string_view escapeLine;
  int shortestField = 8;
  // The bank being saved, if any: its own name (in any case) needs no question and gives
  // ownPath.
  std::string ownName;
  std::string ownPath;
};

// Asks for the name until it is one to write: another bank of that name, in any case, is
// named in "File already exists!" and only Enter on it again takes it (under the name it
// has on disk). Returns the path to write, or nothing for Esc.
std::optional<std::string> AskBankName(UiContext& ctx, const BankNameQuestion& question);

}  // namespace pk
