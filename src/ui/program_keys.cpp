/*
 * Looks up a program-wide key through the context's hook, runs its action while a ScreenKeeper
 * holds the screen, and reports whether the scope owns the key.
 */
#include "ui/program_keys.h"

#include "ui/screen_keeper.h"
#include "ui/ui_context.h"

namespace pk {

bool ServeProgramKey(UiContext& ctx, Key pressed, ProgramKeyScope scope) {
  if (!ctx.programKeys) return false;
  const ProgramKeyAction action = ctx.programKeys(pressed, scope);
  if (action.run) {
    const ScreenKeeper keeper(ctx.screen);
    action.run();
  }
  return action.served;
}

}  // namespace pk
