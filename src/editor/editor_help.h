#pragma once

namespace pk {

struct Context;

// The editor's help window over the current screen, until a key is pressed.
void EditorHelp(Context& ctx);

}  // namespace pk
