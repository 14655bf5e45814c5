#pragma once

namespace pk {

struct UiContext;

// Waits for any key and discards it.
void Hold(UiContext& ctx);
// Waits for one key: true for a typed y or Y, false for anything else.
bool AskYesNo(UiContext& ctx);

}  // namespace pk
