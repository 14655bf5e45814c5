#pragma once

namespace pk {

struct Context;

// Waits for any key and discards it.
void Hold(Context& ctx);
// Waits for one key: true for a typed y or Y, false for anything else.
bool AskYesNo(Context& ctx);

}  // namespace pk
