#pragma once

#include <functional>

#include "platform/keys.h"

namespace pk {

struct UiContext;

// The places a program-wide key (F1, F2, Shift-F2, F8, F9) can arrive at; each serves its
// own share of them.
enum class ProgramKeyScope {
  Menu,       // all five
  Field,      // Shift-F2, F8 and F9; F1 and F2 audition the edit copy there instead
  LinkField,  // none: a link field ignores Shift-F2, F8 and F9 and auditions as a field does
  MenuField,  // F1 and F2 in a field of the menus, with no preset in the editor: they audition
              // as the menus do, F2 also without a MIDI file player
};

// The program's answer for a key in a scope: whether the key is one of the scope's, and
// what it runs (empty where that is not set up).
struct ProgramKeyAction {
  bool served = false;
  std::function<void()> run;
};

// The program's table of program-wide keys (app/global_keys); empty, no key is served.
using ProgramKeyHook = std::function<ProgramKeyAction(Key pressed, ProgramKeyScope scope)>;

// Serves a program-wide key of the scope through ctx.programKeys: what it runs runs with
// the screen and buffer 1 kept as they were. Returns true for the keys of the scope,
// whether or not something ran.
bool ServeProgramKey(UiContext& ctx, Key pressed, ProgramKeyScope scope);

}  // namespace pk
