/*
 * Key helpers for the preset page's sections: which keys leave a section, which work in every
 * section before its own keys, and how a section's ring of fields wraps round.
 */
#include "editor/section_keys.h"

#include <algorithm>
#include <array>

#include "editor/audition_key.h"
#include "editor/edit_context.h"
#include "editor/editor_help.h"
#include "ui/program_keys.h"

namespace pk {

bool IsSectionChangeKey(Key pressed) {
  constexpr std::array kKeys = {key::kAlt1, key::kAlt2, key::kAltL, key::kAltO,
                                key::kAltN, key::kPgUp, key::kPgDn};
  return std::find(kKeys.begin(), kKeys.end(), pressed) != kKeys.end();
}

bool ServeEditorWideKey(EditContext& ctx, Key& pressed) {
  if (pressed == key::kF1 || pressed == key::kF2) {
    AuditionKey(ctx, pressed);
    return true;
  }
  if (pressed == key::kF10) {
    EditorHelp(ctx);
    return true;
  }
  return ServeProgramKey(ctx, pressed, ProgramKeyScope::Field);
}

int NextInRing(int index, FieldExit exit, int size) {
  if (exit == FieldExit::Down) return (index + 1) % size;
  // Adding size first keeps the left operand non-negative, so Up from field 0 of a 17-field ring
  // lands on 16 rather than -1.
  if (exit == FieldExit::Up) return (index + size - 1) % size;
  return index;
}

}  // namespace pk
