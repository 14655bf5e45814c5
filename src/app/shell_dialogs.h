#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "preset/bank_scan.h"
#include "ui/menu_control.h"
#include "ui/popup_menu.h"

namespace pk {

struct Context;

// Lets the user choose a file matching `masks` ("DIR/*.PBK;*.SYX") from a pop-up list kept
// in `list`; returns its name without the directory, or nothing (Esc, or no
// match: then "Sorry, no matching filenames found!" is shown until a key is pressed).
// `own` gives the list keys of its own (see PopupMenu).
std::optional<std::string> PickListedFile(Context& ctx, std::string_view title,
                                          const std::string& masks, MenuList& list,
                                          const MenuOwnKeys& own = {});

// Lets the user choose a bank file (*.PBK or *.SYX, any case) of the bank directory under
// the given title; returns its name without the directory, or nothing (Esc, or no bank
// there: then "Sorry, no matching filenames found!" is shown until a key is pressed).
std::optional<std::string> PickBankFile(Context& ctx, std::string_view title,
                                        const MenuOwnKeys& own = {});

// Asks whether to quit. On yes the screen is cleared in light grey on black and true is
// returned: the program then ends.
bool ConfirmQuit(Context& ctx);

}  // namespace pk
