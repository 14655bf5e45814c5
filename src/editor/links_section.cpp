/*
 * Runs the Alt-L section as a ring of link spots, each one item of a field in the edit copy,
 * cycling until a key leaves the section.
 */
#include "editor/links_section.h"

#include <string>

#include "editor/edit_context.h"
#include "editor/field_engine.h"
#include "editor/preset_page.h"
#include "editor/preset_page_layout.h"
#include "editor/section_keys.h"
#include "preset/preset_record.h"

namespace pk {
namespace {

constexpr int kRingSize = static_cast<int>(kLinkSpots.size());

FieldExit LinkCycle(EditContext& ctx, const LinkSpot& spot, Key& pressed) {
  std::string text(FieldItem(ctx.presets.presetRecords[1], spot.field, spot.item));
  // Link items range from kNoLink to the bank's last preset number; the other items are key fields
  // from 0 to kHighestKey.
  const FieldExit exit =
      spot.field == Field::Links
          ? EditLinkField(ctx, pressed, text, kNoLink, ctx.editor.presetCount - 1, spot.row,
                          spot.column)
          : EditField(ctx, FieldKind::Note, pressed, text, 0, kHighestKey, spot.row, spot.column);
  // The text goes back into the record on every exit, so the history key served next sees the
  // edited value.
  SetFieldItem(ctx.presets.presetRecords[1], spot.field, spot.item, text);
  if (exit == FieldExit::None) ServePageHistoryKey(ctx, pressed);
  return exit;
}

}  // namespace

FieldExit EditLinksSection(EditContext& ctx, Key& key) {
  int spot = 0;
  FieldExit exit;
  while (!LeavesSection(exit = LinkCycle(ctx, kLinkSpots[static_cast<std::size_t>(spot)], key))) {
    spot = NextInRing(spot, exit, kRingSize);
  }
  return exit;
}

}  // namespace pk
