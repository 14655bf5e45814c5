#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/menu_control.h"
#include "ui/popup_menu.h"

namespace pk {

struct UiContext;

// Lists the files matching mask (an optional directory up to the last "/", then a name
// with the wildcards * and ?, letters in either case) in a pop-up menu, one line per file:
// the name, then by detailLevel 2 the date, 3 also the time, 4 also the size, 5 also the
// kind ("IBM", "ASC", "MAC"). The caller sets the menu but its count: that is the number
// of files. Nothing when none matched (nothing shown); otherwise what the list gave back,
// and unless its choice is 0 (Esc) items[choice] holds the chosen file's whole name,
// without its directory. `own` gives the list keys of its own (see PopupMenu); typing
// finds a file by its name.
std::optional<MenuOutcome> FilePickList(UiContext& ctx, std::string_view title,
                                        const std::string& directoryPrefix, const std::string& mask,
                                        MenuList& items, MenuControl menu, int detailLevel,
                                        const MenuOwnKeys& own = {});

// The shown form of a file name, code page 437, fitted to a column of `width`: names
// longer than the column end in "~".
std::string NameField(const std::string& name, std::size_t width);

// "Sorry, no matching filenames found!" in a small window in the middle of the screen
// until a key is pressed; the screen under it comes back afterwards.
void ShowNoMatchingFiles(UiContext& ctx);

}  // namespace pk
