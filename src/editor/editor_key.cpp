#include "editor/editor_key.h"

#include "editor/edit_context.h"
#include "editor/history_keys.h"
#include "editor/sound_design_keys.h"
#include "ui/number_field.h"

namespace pk {

Key ReadEditorKey(EditContext& ctx) {
  // Every change to the edit copy is made between two key waits, whichever screen made it.
  NoteEditCopy(ctx);
  const Key pressed = WaitFieldKey(ctx, kSoundDesignKeys);
  ctx.editor.lastKey = pressed;
  ctx.editor.lastKeyTime = ctx.clock.Now();
  return pressed;
}

}  // namespace pk
