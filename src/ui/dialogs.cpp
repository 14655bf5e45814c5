/*
 * Blocking key waits for dialogs: one discards the key, one reads yes or no.
 */
#include "ui/dialogs.h"

#include "ui/ui_context.h"

namespace pk {

void Hold(UiContext& ctx) {
  ctx.terminal.WaitKey();
}

bool AskYesNo(UiContext& ctx) {
  const Key answer = ctx.terminal.WaitKey();
  return answer == key::Typed('y') || answer == key::Typed('Y');
}

}  // namespace pk
