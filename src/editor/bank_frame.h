#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"
#include "ui/menu_control.h"

namespace pk {

struct EditContext;
class BankFile;
struct BankSession;

// Opens the bank file (name and extension as the bank list gives it, in the bank
// directory), lets the user choose and edit its presets, and closes it with the offer to
// save it; returns to the caller when the editing ends. A file that holds no preset dump
// is refused with a message. The list of its presets opens with the preset at position
// `highlight` highlighted.
void EditBank(EditContext& ctx, const std::string& bankFile, int highlight = 1);

// Fills the editor's preset list ("number. name") with the whole dumps of the file,
// under a "Reading Patch" window; gives their number.
int ReadPresetNames(EditContext& ctx, BankFile& file);
// The name of entry `item` of that list, from its first character that is not a blank
// ("  12. Piano" gives "Piano"); empty for an item the list does not hold.
std::string_view PresetNameInList(const MenuList& list, int item);

// The "Available Presets" list of the open bank, opened at position `highlight`. Gives the
// chosen position, or 0 for Esc; a choice becomes session.position.
int ChoosePreset(EditContext& ctx, BankSession& session, int highlight = 1);

// When the edit copy differs from the preset as read, asks whether to save it. "Y"
// writes it into the working copy where it was read from; any other key puts the edit
// copy back to the preset as read. True when it was written. A failed write is shown and
// keeps the edit copy.
bool OfferSaveChanges(EditContext& ctx, BankSession& session);

// Alt-N on the page: edits the name in place on row 1; Enter puts it into the edit copy.
void EditPresetName(EditContext& ctx, std::string& name);

// Reads the dump at that position of the working copy as the preset being edited
// (record 0, copied to the edit copy); false when the file holds no whole dump there.
bool LoadPreset(EditContext& ctx, BankSession& session, int position);

// The 12 name characters of a record.
std::string PresetNameOf(std::string_view record);

}  // namespace pk
