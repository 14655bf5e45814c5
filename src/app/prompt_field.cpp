/*
 * Prints a prompt and runs an entry field just after it, upper-casing the edited value unless the
 * user left the field with Esc.
 */
#include "app/prompt_field.h"

#include "app/context.h"
#include "base/text.h"

namespace pk {

FieldExitKey PromptField(Context& ctx, std::string_view prompt, int row, int column,
                         std::string_view allowed, std::string& value, int fieldColour,
                         FieldExitKey lastExit) {
  ctx.screen.MoveCursor(row, column);
  ctx.screen.PrintText(prompt);
  // The field starts one blank column after the prompt: "Sample:" (7 characters) at column 5 puts
  // the field at column 13.
  const int fieldColumn = column + static_cast<int>(prompt.size()) + 1;
  const FieldExitKey exit =
      EditTextField(ctx, allowed, value, row, fieldColumn, fieldColour, lastExit);
  if (exit != FieldExitKey::Esc) {
    value = UpperCase(value);
  }
  return exit;
}

}  // namespace pk
