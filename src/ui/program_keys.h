#pragma once

#include "platform/keys.h"

namespace pk {

struct Context;

// The places a program-wide key (F1, F2, Shift-F2, F8, F9) can arrive at; each serves its
// own share of them.
enum class ProgramKeyScope {
  Menu,       // all five
  Field,      // Shift-F2, F8 and F9; F1 and F2 audition the edit copy there instead
  LinkField,  // none: a link field ignores Shift-F2, F8 and F9 and auditions as a field does
};

// Serves a program-wide key of the scope: its screen or program runs (when it is set up,
// see ProgramKeyRunnable) with the screen and buffer 1 kept as they were. Returns true for
// the keys of the scope, whether or not something ran.
bool ServeProgramKey(Context& ctx, Key pressed, ProgramKeyScope scope);

// False when what the key runs is not set up: F2 and Shift-F2 need a player command, F8
// a mixer command; any other key needs nothing.
bool ProgramKeyRunnable(const Context& ctx, Key pressed);

}  // namespace pk
