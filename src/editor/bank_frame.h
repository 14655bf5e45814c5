#pragma once

#include <string>

#include "editor/bank_session.h"
#include "platform/keys.h"

namespace pk {

struct Context;

// The frame around the page: the preset list, the save question and the name field.

// "Available Presets": returns the position chosen (and makes it the session's), or 0
// when the user left the list with Esc.
int ChoosePreset(Context& ctx, BankSession& session);

// When the edit copy differs from the preset as read, asks whether to save it; true when
// it was written into the working copy. Either way both records hold the same preset
// afterwards.
bool OfferSaveChanges(Context& ctx, BankSession& session);

// The dump at that position into record 0, copied to record 1. False when it could not
// be read; the user has been told why.
bool LoadPreset(Context& ctx, BankSession& session, int position);

// Alt-N: edits the name in place on row 1 and stores it in the edit copy. key becomes
// kFieldEscHandled so that the page is drawn again.
void EditPresetName(Context& ctx, std::string& name, Key& key);

}  // namespace pk
