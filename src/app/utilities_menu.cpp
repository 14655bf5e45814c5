/*
 * Shows the WaveBlaster utilities pop-up and runs the chosen item: playing a MIDI file, sending a
 * bank, converting a Proteus bank or receiving patches. Each call runs at most one item and then
 * returns to the caller. The menu list used is the shared one in ctx.menus, refilled on every
 * call.
 */
#include "app/utilities_menu.h"

#include <array>
#include <string_view>

#include "app/bank_sender_window.h"
#include "app/context.h"
#include "app/proteus_conversion.h"
#include "app/receive_screen.h"
#include "app/shell_dialogs.h"
#include "sound/external_programs.h"
#include "ui/file_pick_list.h"
#include "ui/popup_menu.h"

namespace pk {
namespace {

constexpr std::array<std::string_view, 4> kItems = {
    "1. Play Midi File                   ",
    "2. Send WaveBlaster Patch File      ",
    "3. Convert Proteus Patch File       ",
    "4. Receive Patches                  ",
};

void SendBankFile(Context& ctx) {
  // Said before the pick, so that nobody chooses a bank for nothing.
  if (!ctx.midi.Enabled()) {
    ShowMidiOutputOff(ctx);
    return;
  }
  if (const auto bankFile = PickBankFile(ctx, "PBK Files")) SendBank(ctx, *bankFile);
}

}  // namespace

void UtilitiesMenu(Context& ctx) {
  MenuList& items = ctx.menus.menuList;
  // Slot 0 stays empty, so the item numbers 1 to 4 index the list directly and match the cases of
  // the switch below.
  items.assign(kItems.size() + 1, "");
  for (std::size_t i = 0; i < kItems.size(); ++i) items[i + 1] = kItems[i];
  const MenuControl menu{.count = static_cast<int>(kItems.size()),
                         .left = 18,
                         .top = 10,
                         .numberKeys = 1,
                         .colours = {7, ctx.screen.colours.offset + 3}};
  // Any other choice, such as leaving the menu, does nothing.
  switch (PopupMenu(ctx, items, "WaveBlaster Utilities", menu).choice) {
    case 1:
      PlayMidiFile(ctx);
      break;
    case 2:
      SendBankFile(ctx);
      break;
    case 3:
      ConvertProteusBank(ctx);
      break;
    case 4:
      ReceivePatches(ctx);
      break;
    default:
      break;
  }
}

void PlayMidiFile(Context& ctx) {
  const std::optional<std::string> file = PickListedFile(
      ctx, "Midi Files", ctx.settings.midDirectory + "*.MID", ctx.menus.midiFileList);
  // The picked name comes back without its directory, so the MIDI directory is put back in front
  // of it.
  if (file) RunMidiPlayer(ctx, ctx.settings.midDirectory + *file);
}

}  // namespace pk
