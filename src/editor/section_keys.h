#pragma once

#include "platform/keys.h"
#include "ui/number_field.h"

namespace pk {

struct EditContext;

// Alt-1, Alt-2, Alt-L, Alt-O, Alt-N, Page Up and Page Down: the keys that take the user to
// another section or preset. A section leaves with them and the page acts on them.
bool IsSectionChangeKey(Key pressed);

// The keys that work wherever the editor waits: F1 and F2 audition the edit copy, F10
// shows the help, Shift-F2, F8 and F9 open what they open everywhere. True when the key
// was one of them; key becomes no key after an audition.
bool ServeEditorWideKey(EditContext& ctx, Key& pressed);

// The field of a section's ring of `size` fields that an exit from field `index` leads to:
// Down and Up go round the ring, any other exit stays.
int NextInRing(int index, FieldExit exit, int size);

}  // namespace pk
