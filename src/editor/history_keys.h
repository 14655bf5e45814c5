#pragma once

#include "platform/keys.h"

namespace pk {

struct EditContext;

// What ServeHistoryKey did with a key.
struct HistoryKeyResult {
  bool handled = false;  // it was one of the history keys
  bool redraw = false;   // the edit copy changed: the screen must be drawn again from it
};

// The history keys, for every key loop of the preset editor: Alt-U and Alt-Backspace undo
// the last change of the edit copy, Alt-R redoes it (the foot line names the fields), F3
// plays the preset as stored to compare it with the edit that F1 plays, Shift-F3 lists
// the parameters changed since the preset was read. A loop that holds
// a field's text copies it back into the record before it calls this.
HistoryKeyResult ServeHistoryKey(EditContext& ctx, Key pressed);

// A new history for the preset in the records: it was read, saved or discarded.
void StartPresetHistory(EditContext& ctx);
// No history and no changed marker: the editor is left.
void EndPresetHistory(EditContext& ctx);
// At every key wait of the editor: takes in what the key read before changed, and shows
// on the foot line how many parameters differ from the preset as stored.
void NoteEditCopy(EditContext& ctx);

}  // namespace pk
