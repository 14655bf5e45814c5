#include "editor/preset_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "editor/bank_frame.h"
#include "editor/bank_session.h"
#include "editor/edit_context.h"
#include "editor/editor_key.h"
#include "editor/history_keys.h"
#include "editor/instrument_section.h"
#include "editor/links_section.h"
#include "editor/other_options_section.h"
#include "editor/preset_page_layout.h"
#include "editor/section_keys.h"
#include "editor/sound_design_keys.h"
#include "preset/preset_codec.h"
#include "ui/field_colours.h"
#include "ui/number_field.h"
#include "ui/window.h"

namespace pk {
namespace {

// The frame's right column of the layers and the options column beside it.
constexpr int kLayersRightColumn = 61;
constexpr int kLayersBottomRow = 20;
constexpr Rect kHelpBox{65, 20, 75, 21};

void PrintAt(Screen& screen, int row, int column, std::string_view utf8) {
  screen.MoveCursor(row, column);
  screen.PrintText(utf8);
}

// Names and list entries are code page 437 bytes as read from the bank.
void PrintBytesAt(Screen& screen, int row, int column, std::string_view cp437) {
  screen.MoveCursor(row, column);
  screen.PrintRaw(cp437);
}

void Highlight(Screen& screen, int row, int column, std::string_view letter) {
  SetHighlightColours(screen);
  PrintAt(screen, row, column, letter);
  SetTextColours(screen);
}

std::string Repeated(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// low + 128 * high without a sign: links and key numbers have no negative values.
int UnsignedValue(std::string_view item) {
  const int value = ParamValue(item);
  return value < 0 ? value + kParamWordSpan : value;
}

// The linked preset's list entry and blanks after it, or blanks when the value names no
// preset of the bank ("7F7F": no link).
std::string LinkText(const EditContext& ctx, std::string_view item) {
  const int value = UnsignedValue(item);
  const auto& list = ctx.editor.presetList;
  const auto index = static_cast<std::size_t>(value) + 1;
  if (value > ctx.editor.presetCount - 1 || index >= list.size()) {
    return std::string(kLinkEntryWidth, ' ');
  }
  std::string entry = list[index];
  if (entry.size() < kLinkEntryWidth) entry.resize(kLinkEntryWidth, ' ');
  return entry + std::string(kLinkTrailingBlanks, ' ');
}

std::string LinkKeyText(std::string_view item) {
  const int value = UnsignedValue(item);
  return NoteName(value > kHighestKey ? 0 : value) + "  ";
}

void DrawName(Screen& screen, std::string_view name) {
  std::string shown(name.substr(0, kNameLength));
  shown.resize(kNameLength, ' ');
  Highlight(screen, 1, 10, "N");
  PrintAt(screen, 1, 3, "Preset");
  PrintAt(screen, 1, 11, "ame:  ");
  PrintBytesAt(screen, 1, 17, shown);
}

void DrawLinks(EditContext& ctx) {
  Screen& screen = ctx.screen;
  const std::string& record = ctx.presets.presetRecords[1];
  Highlight(screen, kFirstLinkRow, 2, "L");
  PrintAt(screen, kFirstLinkRow, 3, "ink 1:");
  PrintAt(screen, kFirstLinkRow + 1, 2, "Link 2:");
  PrintAt(screen, kFirstLinkRow + 2, 2, "Link 3:");
  for (int link = 1; link <= kLinkCount; ++link) {
    const int row = kFirstLinkRow + link - 1;
    PrintBytesAt(screen, row, kLinkColumn, LinkText(ctx, FieldItem(record, Field::Links, link)));
    // The notes stand a column right of their fields' positions, after the field's blank.
    PrintAt(screen, row, kLinkLowKeyColumn + 1,
            LinkKeyText(FieldItem(record, Field::LinkLowKeys, link)));
    PrintAt(screen, row, kLinkHighKeyColumn + 1,
            LinkKeyText(FieldItem(record, Field::LinkHighKeys, link)));
  }
}

std::string LayerValueText(const LayerRow& row, std::string_view field) {
  const int value = ParamValue(field);
  return (row.kind == FieldKind::Note ? NoteName(value) : NumberForm(value)) + " ";
}

void DrawLayer(EditContext& ctx, int layer) {
  Screen& screen = ctx.screen;
  const LayerLayout& layout = LayerOf(layer);
  const std::string& record = ctx.presets.presetRecords[1];
  Highlight(screen, kInstrumentRow, layout.letterColumn, layout.letter);
  if (layer == 1) {
    PrintAt(screen, kInstrumentRow, layout.labelColumn, "╔[ Inst. ");
  } else {
    // Closes layer 1's title and opens layer 2's over the frame's top line.
    PrintAt(screen, kInstrumentRow, layout.labelColumn - 1, "]╦═[ Inst. ");
  }
  PrintAt(screen, kInstrumentRow, layout.letterColumn + 1,
          ": " + InstrumentNameText(FieldText(record, layout.instrument)));
  const auto index = static_cast<std::size_t>(layer - 1);
  for (const LayerRow& row : kLayerRows) {
    PrintAt(
        screen, row.row, layout.labelColumn,
        "║" + std::string(row.label) + LayerValueText(row, FieldText(record, row.field[index])));
  }
}

void DrawLayersFrame(Screen& screen) {
  PrintAt(screen, kLayersBottomRow, 2, "╚" + Repeated("═", 28) + "╩" + Repeated("═", 29) + "╝");
  for (int row = kLayersBottomRow - 1; row > kInstrumentRow; --row) {
    PrintAt(screen, row, kLayersRightColumn, "║");
  }
  PrintAt(screen, kInstrumentRow, kLayersRightColumn - 1, "]╗");
}

void DrawOptions(EditContext& ctx) {
  Highlight(ctx.screen, kInstrumentRow, 65, "O");
  PrintAt(ctx.screen, kInstrumentRow, 66, "ther Options  ");
  DrawOptionsColumn(ctx, -1);
}

void DrawHelpBox(EditContext& ctx) {
  Screen& screen = ctx.screen;
  const ColourPair colours = screen.SetColours({0, 3});
  DrawWindow(screen, ctx.terminal, ctx.clock, kHelpBox, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Shadow, colours});
  PrintAt(screen, kHelpBox.top, kHelpBox.left + 1, "Press F10");
  PrintAt(screen, kHelpBox.top + 1, kHelpBox.left + 1, "for Help");
}

// The name stored in record 0, the preset as read.
std::string ReadName(const EditContext& ctx) {
  return NameFromDump(HexToBytes(FieldText(ctx.presets.presetRecords[0], Field::Name)));
}

// The list until a preset is read or the user leaves it, which ends the editing.
void ChooseFromList(EditContext& ctx, BankSession& session, std::string& name) {
  int chosen;
  while ((chosen = ChoosePreset(ctx, session)) != 0) {
    if (LoadPreset(ctx, session, chosen)) {
      session.position = chosen;
      name = ReadName(ctx);
      return;
    }
  }
  session.position = 0;
}

// Page Up / Page Down. The changes are offered while the session still names the preset
// they belong to.
void MoveToPreset(EditContext& ctx, BankSession& session, std::string& name, int position) {
  OfferSaveChanges(ctx, session);
  if (!LoadPreset(ctx, session, position)) {
    ChooseFromList(ctx, session, name);
    return;
  }
  session.position = position;
  name = ReadName(ctx);
}

struct SectionKey {
  Key key;
  FieldExit (*run)(EditContext&, Key&);
};

constexpr std::array kSectionKeys = {
    SectionKey{key::kAlt1,
               [](EditContext& ctx, Key& k) { return EditInstrumentSection(ctx, 1, k); }},
    SectionKey{key::kAlt2,
               [](EditContext& ctx, Key& k) { return EditInstrumentSection(ctx, 2, k); }},
    SectionKey{key::kAltL, EditLinksSection},
    SectionKey{key::kAltO, OtherOptionsSection},
};

// Runs the section the key enters, then the one its leaving key enters, and so on, without
// drawing the page in between; key is left holding the key that left the last one. Esc
// when an Esc left the last one, which the page then leaves alone.
FieldExit RunSections(EditContext& ctx, Key& pressed) {
  FieldExit exit = FieldExit::None;
  for (;;) {
    const auto section =
        std::find_if(kSectionKeys.begin(), kSectionKeys.end(),
                     [pressed](const SectionKey& entry) { return entry.key == pressed; });
    if (section == kSectionKeys.end()) return exit;
    exit = section->run(ctx, pressed);
    if (exit == FieldExit::Esc) return exit;
  }
}

void ActOnPageKey(EditContext& ctx, BankSession& session, std::string& name, Key pressed) {
  if (ServeHistoryKey(ctx, pressed).handled) return;
  if (ServeSoundDesignKey(ctx, pressed, SoundDesignScope::PresetPage).handled) return;
  if (ServeEditorWideKey(ctx, pressed)) return;
  if (pressed == key::kPgUp) {
    if (session.position > 1) MoveToPreset(ctx, session, name, session.position - 1);
  } else if (pressed == key::kPgDn) {
    if (session.position < ctx.editor.presetCount) {
      MoveToPreset(ctx, session, name, session.position + 1);
    }
  } else if (pressed == key::kAltN) {
    EditPresetName(ctx, name);
  } else if (pressed == key::kEsc) {
    OfferSaveChanges(ctx, session);
    ChooseFromList(ctx, session, name);
  }
}

}  // namespace

void DrawPresetPage(EditContext& ctx, std::string_view name) {
  Screen& screen = ctx.screen;
  DrawName(screen, name);
  DrawLinks(ctx);
  DrawLayer(ctx, 1);
  DrawLayer(ctx, 2);
  DrawLayersFrame(screen);
  DrawOptions(ctx);
  Highlight(screen, 1, 10, "N");
  DrawHelpBox(ctx);
}

bool ServePageHistoryKey(EditContext& ctx, Key pressed) {
  HistoryKeyResult result = ServeHistoryKey(ctx, pressed);
  if (!result.handled) result = ServeSoundDesignKey(ctx, pressed, SoundDesignScope::PresetPage);
  if (result.redraw) DrawPresetPage(ctx, PresetNameOf(ctx.presets.presetRecords[1]));
  return result.handled;
}

void EditPresets(EditContext& ctx, BankSession& session, std::string& name) {
  while (session.position != 0) {
    // An undo may have taken back a new name.
    name = PresetNameOf(ctx.presets.presetRecords[1]);
    DrawPresetPage(ctx, name);
    Key pressed = ReadEditorKey(ctx);
    if (RunSections(ctx, pressed) != FieldExit::Esc) ActOnPageKey(ctx, session, name, pressed);
  }
}

}  // namespace pk
