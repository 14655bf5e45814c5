#pragma once

#include <string>
#include <string_view>

namespace pk {

// The bash completion: `script` is the hand-written part, with the line
// "# @COMMAND_TABLE@" where the table made from --help and the table of sub-commands
// goes. Empty when the mark is missing.
std::string CompletionScript(std::string_view script);

}  // namespace pk
