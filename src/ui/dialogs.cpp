#include "ui/dialogs.h"

#include "app/context.h"

namespace pk {

void Hold(Context& ctx) {
  ctx.terminal.WaitKey();
}

std::string AskYesNo(Context& ctx) {
  const std::string key = ctx.terminal.WaitKey();
  return key == "y" || key == "Y" ? "Y" : "N";
}

}  // namespace pk
