#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/menu_control.h"

namespace pk {

struct Context;

// The names of bank files in a directory: banks come from other librarians as .syx files
// too.
inline constexpr std::string_view kBankFileMask = "*.PBK;*.SYX";

// Lets the user choose a file matching `masks` ("DIR/*.PBK;*.SYX") from a pop-up list kept
// in `list` and `menu`; returns its name without the directory, or nothing (Esc, or no
// match: then "Sorry, no matching filenames found!" is shown until a key is pressed).
std::optional<std::string> PickListedFile(Context& ctx, std::string_view title,
                                          const std::string& masks, MenuList& list,
                                          MenuControl& menu);

// Lets the user choose a bank file (*.PBK or *.SYX, any case) of the bank directory under
// the given title; returns its name without the directory, or nothing (Esc, or no bank
// there: then "Sorry, no matching filenames found!" is shown until a key is pressed).
std::optional<std::string> PickBankFile(Context& ctx, std::string_view title);

// Asks whether to quit. On yes the screen is cleared in light grey on black and true is
// returned: the program then ends.
bool ConfirmQuit(Context& ctx);

}  // namespace pk
