#pragma once

namespace pk {

struct Context;

// Start-up steps after the settings are read, then the main loop until the user quits.
// Returns the exit status.
int RunProgram(Context& ctx);

}  // namespace pk
