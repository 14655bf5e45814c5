#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"
#include "ui/number_field.h"

namespace pk {

struct EditContext;

// One select-and-key cycle on a 4-character parameter field at (row, column) of kind
// Plain, Note or Other. key holds the key acted on (no key after an audition, after Shift-F2, and
// after F8 with a mixer set up); a step changes field in place and leaves it selected.
FieldExit EditField(EditContext& ctx, FieldKind kind, Key& key, std::string& field, int minimum,
                    int maximum, int row, int column);
// The same for a linked-preset field: a negative link becomes "7F7F", and Enter, F8, F9
// and Shift-F2 are ignored.
FieldExit EditLinkField(EditContext& ctx, Key& key, std::string& field, int minimum, int maximum,
                        int row, int column);

}  // namespace pk
