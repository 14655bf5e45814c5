#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/bank_frame.h"
#include "editor/bank_session.h"
#include "editor/preset_page.h"
#include "platform/keys.h"
#include "preset/bank_fixture.h"
#include "preset/preset_codec.h"
#include "support/edit_harness.h"
#include "support/temp_dir.h"
#include "ui/field_colours.h"
#include "ui/window.h"

namespace pk::test {

// A copy of a real bank opened as the bank editor opens one: the working copy, the preset
// list ("number. name"), the frame window, and the preset at `position` read into both
// records. Run() runs the page loop until the key script is used up or the page ends.
// The whole program's harness may stand in for the editor's, for the program-wide keys.
template <typename PageHarness>
class BasicPageFixture {
 public:
  explicit BasicPageFixture(int position, const std::string& bank = "Proteus1XRPresets.syx") {
    session = NewBankSession(dir.Path(), "BANK.PBK");
    bankPath = dir.Write("BANK.$$$", "");
    std::filesystem::copy_file(ProteusFixture(bank), bankPath,
                               std::filesystem::copy_options::overwrite_existing);
    // The bank itself, which the first saved change keeps as the backup.
    std::filesystem::copy_file(ProteusFixture(bank), session.BankPath());
    EXPECT_TRUE(session.file.Open(bankPath)) << bankPath;
    FillPresetList();
    DrawFrame();
    EXPECT_TRUE(LoadPreset(h.ctx, session, position));
    session.position = position;
    name = NameFromDump(HexToBytes(FieldText(h.ctx.presets.presetRecords[0], Field::Name)));
  }

  bool Run() {
    return h.RunCode([&] { EditPresets(h.ctx, session, name); });
  }

  std::string& EditCopy() { return h.ctx.presets.presetRecords[1]; }
  std::vector<std::uint8_t> BankBytes() const { return ReadBytes(bankPath); }

  PageHarness h;
  TempDir dir;
  std::string bankPath;
  BankSession session;
  std::string name;

 private:
  void FillPresetList() {
    auto& list = h.ctx.editor.presetList;
    list.assign(1, "");
    for (int n = 1;; ++n) {
      const DumpRead read = ReadPresetName(session.file, n, h.ctx.presets, 0);
      if (!read.Whole()) break;
      list.push_back(read.numberText + ". " + read.name);
    }
    h.ctx.editor.presetCount = static_cast<int>(list.size()) - 1;
  }

  // The window the page is drawn in, its title left for the page to write over.
  void DrawFrame() {
    Screen& screen = h.ctx.screen;
    SetTextColours(screen);
    DrawWindow(screen, h.terminal, h.clock, {2, 2, 79, 23}, "Preset Name:  " + std::string(12, ' '),
               {FrameStyle::DoubleTopAndBottom, WindowFlags::None, {screen.colours.offset + 7, 1}});
  }
};

using PageFixture = BasicPageFixture<EditHarness>;

// Where the user can be when a key comes: on the page, on an instrument name, in a field,
// in a link field and on the options selector.
struct PagePlace {
  const char* name;
  std::vector<Key> keys;
  bool linkField;
};

inline const std::vector<PagePlace>& PagePlaces() {
  using namespace key;
  static const std::vector<PagePlace> places = {
      {"page", {}, false},     {"instrument name", {kAlt1}, false}, {"field", {kAlt2, kTab}, false},
      {"link", {kAltL}, true}, {"options", {kAltO}, false},
  };
  return places;
}

}  // namespace pk::test
