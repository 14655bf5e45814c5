#pragma once

#include "platform/keys.h"

namespace pk {

struct EditContext;

// Waits (through the terminal) until a key the editors act on arrives; every other key
// is dropped and the wait goes on.
Key ReadEditorKey(EditContext& ctx);

}  // namespace pk
