#include "ui/dialogs.h"

#include "app/context.h"

namespace pk {

void Hold(Context& ctx) {
  ctx.terminal.WaitKey();
}

bool AskYesNo(Context& ctx) {
  const Key answer = ctx.terminal.WaitKey();
  return answer == key::Typed('y') || answer == key::Typed('Y');
}

}  // namespace pk
