/*
 * Serves the preset editor's undo, redo, compare and list-changes keys, and keeps the foot line's
 * change count. Record 0 holds the preset as read and record 1 the edit copy. NoteEditCopy feeds
 * the history from record 1 at each key wait, with the key and time read before. The marker counts
 * the parameters where the two records differ. NoteEditCopy records nothing until
 * StartPresetHistory has made the history active.
 */
#include "editor/history_keys.h"

#include <string>

#include "editor/compare_audition.h"
#include "editor/differences_window.h"
#include "editor/edit_context.h"
#include "editor/edit_history.h"
#include "preset/preset_codec.h"

namespace pk {
namespace {

bool IsUndoKey(Key pressed) {
  return pressed == key::Alt('u') || pressed == key::kAltBackspace;
}

void ShowChangedMarker(EditContext& ctx) {
  const auto& records = ctx.presets.presetRecords;
  // With no active history the count is forced to 0, which clears the marker.
  const int changed = ctx.editor.history.Active() ? ChangedParameters(records[0], records[1]) : 0;
  ctx.foot.SetMarker(changed == 0 ? std::string() : "Changed: " + std::to_string(changed));
}

// Undo or redo; the foot line names what came back, or that there was nothing.
bool MoveInHistory(EditContext& ctx, bool undo) {
  std::string& record = ctx.presets.presetRecords[1];
  // The copy taken before the move lets the notice name the fields the undo or redo changed.
  const std::string before = record;
  EditHistory& history = ctx.editor.history;
  if (!(undo ? history.Undo(record) : history.Redo(record))) {
    ctx.foot.ShowNotice(undo ? "Nothing to undo." : "Nothing to redo.");
    return false;
  }
  ShowChangedMarker(ctx);
  ctx.foot.ShowNotice((undo ? "Undone: " : "Redone: ") + ChangedFieldNames(before, record));
  return true;
}

void ShowChanges(EditContext& ctx) {
  const auto& records = ctx.presets.presetRecords;
  if (!ShowDifferences(ctx, "Changed since the preset was read", DumpFromRecord(records[0]),
                       DumpFromRecord(records[1]))) {
    ctx.foot.ShowNotice("Nothing changed since the preset was read.");
  }
}

}  // namespace

HistoryKeyResult ServeHistoryKey(EditContext& ctx, Key pressed) {
  // redraw is true only when the history actually moved the edit copy.
  if (IsUndoKey(pressed)) return {true, MoveInHistory(ctx, true)};
  if (pressed == key::Alt('r')) return {true, MoveInHistory(ctx, false)};
  if (pressed == key::ShiftF(3)) {
    ShowChanges(ctx);
    return {true, false};
  }
  if (pressed == key::kF3) {
    PlayStoredPreset(ctx);
    return {true, false};
  }
  return {};
}

void StartPresetHistory(EditContext& ctx) {
  ctx.editor.history.Start(ctx.presets.presetRecords[1]);
  ShowChangedMarker(ctx);
}

void EndPresetHistory(EditContext& ctx) {
  ctx.editor.history.Stop();
  ShowChangedMarker(ctx);
}

void NoteEditCopy(EditContext& ctx) {
  EditorState& editor = ctx.editor;
  if (!editor.history.Active()) return;
  editor.history.Observe(ctx.presets.presetRecords[1], editor.lastKey, editor.lastKeyTime);
  ShowChangedMarker(ctx);
}

}  // namespace pk
