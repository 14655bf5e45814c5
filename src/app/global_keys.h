#pragma once

namespace pk {

struct Context;

// Fills ctx.hooks with the program-wide keys of the menus and editors, answers those keys
// through ctx.programKeys (which of them each place serves), and routes a failing MIDI
// port to a message window.
void InstallGlobalKeys(Context& ctx);

}  // namespace pk
