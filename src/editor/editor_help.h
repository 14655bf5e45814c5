#pragma once

namespace pk {

struct EditContext;

// The editor's help window over the current screen, until a key is pressed.
void EditorHelp(EditContext& ctx);

}  // namespace pk
