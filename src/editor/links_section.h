#pragma once

#include "platform/keys.h"

namespace pk {

struct EditContext;

// Alt-L: the three links and their key ranges, starting at link 1. Returns with key set
// to the key that left the section (kFieldEscHandled for an Esc).
void EditLinksSection(EditContext& ctx, Key& key);

}  // namespace pk
