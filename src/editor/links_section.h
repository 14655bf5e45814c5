#pragma once

#include "platform/keys.h"
#include "ui/number_field.h"

namespace pk {

struct EditContext;

// Alt-L: the three links and their key ranges, starting at link 1. Returns Out with key
// set to the key that left the section, or Esc when an Esc left it.
FieldExit EditLinksSection(EditContext& ctx, Key& key);

}  // namespace pk
