#pragma once

namespace pk {

struct Context;

// Shows the main menu (drawn at the first call and kept in screen buffer 0, restored from
// there afterwards) and returns the chosen entry, 1 to 6; Esc gives 6.
int MainMenu(Context& ctx);

}  // namespace pk
