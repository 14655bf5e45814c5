#include "app/prompt_field.h"

#include <cctype>

#include "app/context.h"

namespace pk {

FieldExitKey PromptField(Context& ctx, std::string_view prompt, int row, int column,
                         std::string_view allowed, std::string& value, int fieldColour,
                         FieldExitKey lastExit) {
  ctx.screen.MoveCursor(row, column);
  ctx.screen.PrintText(prompt);
  const int fieldColumn = column + static_cast<int>(prompt.size()) + 1;
  const FieldExitKey exit =
      EditTextField(ctx, allowed, value, row, fieldColumn, fieldColour, lastExit);
  if (exit != FieldExitKey::Esc) {
    for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return exit;
}

}  // namespace pk
