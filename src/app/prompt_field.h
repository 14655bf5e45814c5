#pragma once

#include <string>
#include <string_view>

#include "ui/text_field.h"

namespace pk {

struct Context;

// Prints the prompt at (row, column) in the current colours, then lets the user edit value
// in an entry field one column after the prompt's end; value's length is the field width.
// The exit keys from Esc to lastExit end it. Unless it ended with Esc the value comes back
// upper-cased.
FieldExitKey PromptField(Context& ctx, std::string_view prompt, int row, int column,
                         std::string_view allowed, std::string& value, int fieldColour,
                         FieldExitKey lastExit);

}  // namespace pk
