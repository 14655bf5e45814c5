#include "ui/menu_keys.h"

#include <chrono>

#include "app/context.h"
#include "platform/keys.h"
#include "ui/screen_keeper.h"

namespace pk {
namespace {

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// The keys every menu serves itself without closing; the screen and what an open
// pop-up keeps in buffer 1 are as before afterwards.
void ServeGlobalKey(Context& ctx, int scanCode) {
  const ScreenKeeper keeper(ctx.screen);
  switch (scanCode) {
    case key::kScanF1:
      Call(ctx.hooks.auditionF1);
      break;
    case key::kScanF1 + 1:
      if (!ctx.settings.playerCommand.empty()) Call(ctx.hooks.auditionF2);
      break;
    case key::kScanShiftF1 + 1:
      if (!ctx.settings.playerCommand.empty()) Call(ctx.hooks.playMidiFile);
      break;
    case key::kScanF1 + 7:
      if (!ctx.settings.mixerCommand.empty()) Call(ctx.hooks.runMixer);
      break;
    case key::kScanF1 + 8:
      Call(ctx.hooks.midiOptions);
      break;
    default:
      break;
  }
}

}  // namespace

void PauseAfterMove(Context& ctx) {
  ctx.terminal.Present();
  ctx.clock.Sleep(std::chrono::microseconds(1'000'000 / 28));
}

int ReadMenuKey(Context& ctx, std::string& key, int digitLimit) {
  int code = 0;
  while (code == 0) {
    key = ctx.terminal.WaitKey();
    ctx.foot.DropNotice();
    const bool extended = key::IsExtended(key);
    if (extended) ServeGlobalKey(ctx, key::ScanCode(key));
    if (key == key::kEsc) code = kMenuEsc;
    if (extended) key.erase(0, 1);
    if (key.size() != 1) continue;
    const auto c = static_cast<unsigned char>(key[0]);
    // Typed characters choose by number or Enter; only extended keys move. A function
    // key must not pick an item because its scan code falls in the digit range, nor a
    // typed letter move the highlight because its code equals a cursor key's ("H", "P").
    if (!extended) {
      if (digitLimit >= 1 && digitLimit <= 19 && c > '0' && c < 49 + digitLimit) {
        code = kMenuDigit;
      }
      if (c == 13) code = kMenuEnter;
      continue;
    }
    switch (c) {
      case key::kScanUp:
        code = kMenuUp;
        break;
      case key::kScanDown:
        code = kMenuDown;
        break;
      case key::kScanPgUp:
        code = kMenuPgUp;
        break;
      case key::kScanPgDn:
        code = kMenuPgDn;
        break;
      case key::kScanHome:
        code = kMenuHome;
        break;
      case key::kScanEnd:
        code = kMenuEnd;
        break;
      default:
        break;
    }
  }
  return code;
}

}  // namespace pk
