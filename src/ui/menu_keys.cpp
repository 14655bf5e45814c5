#include "ui/menu_keys.h"

#include "app/context.h"
#include "ui/keys.h"

namespace pk {
namespace {

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// The keys every menu serves itself without closing.
void ServeGlobalKey(Context& ctx, int scanCode) {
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
      // The mixer draws its own screen.
      if (!ctx.settings.mixerCommand.empty()) {
        ctx.screen.SaveScreen(1);
        Call(ctx.hooks.runMixer);
        ctx.screen.RestoreScreen(1);
      }
      break;
    case key::kScanF1 + 8:
      ctx.screen.SaveScreen(1);
      Call(ctx.hooks.midiOptions);
      ctx.screen.RestoreScreen(1);
      break;
    default:
      break;
  }
}

}  // namespace

int ReadMenuKey(Context& ctx, std::string& key, int digitLimit) {
  int code = 0;
  while (code == 0) {
    key = ctx.terminal.WaitKey();
    const bool extended = key::IsExtended(key);
    if (extended) ServeGlobalKey(ctx, key::ScanCode(key));
    if (key == key::kEsc) code = kMenuEsc;
    if (extended) key.erase(0, 1);
    if (key.size() != 1) continue;
    const auto c = static_cast<unsigned char>(key[0]);
    // Only typed characters choose by number: a function key must not pick an item
    // because its scan code happens to fall in the digit range.
    if (!extended && digitLimit >= 1 && digitLimit <= 19 && c > '0' && c < 49 + digitLimit) {
      code = kMenuDigit;
    }
    switch (c) {
      case 13:
        code = kMenuEnter;
        break;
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
