#pragma once

#include <string>
#include <string_view>

namespace pk {

// The manual page: `page` is the hand-written part in roff, with the lines @SYNOPSIS@,
// @OPTIONS@ and @COMMANDS@ where the parts made from --help and the table of
// sub-commands go, and @VERSION@ where the version goes. Empty when a mark is missing.
std::string ManualPage(std::string_view page);

}  // namespace pk
