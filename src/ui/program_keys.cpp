#include "ui/program_keys.h"

#include <algorithm>
#include <array>

#include "app/context.h"
#include "ui/screen_keeper.h"

namespace pk {
namespace {

struct ProgramKey {
  Key key;
  std::function<void()> GlobalKeyHooks::*hook;
  bool servedInFields;
};

constexpr std::array kProgramKeys = {
    ProgramKey{key::kF1, &GlobalKeyHooks::auditionF1, false},
    ProgramKey{key::kF2, &GlobalKeyHooks::auditionF2, false},
    ProgramKey{key::kShiftF2, &GlobalKeyHooks::playMidiFile, true},
    ProgramKey{key::kF8, &GlobalKeyHooks::runMixer, true},
    ProgramKey{key::kF9, &GlobalKeyHooks::midiOptions, true},
};

bool Serves(ProgramKeyScope scope, const ProgramKey& programKey) {
  switch (scope) {
    case ProgramKeyScope::Menu:
      return true;
    case ProgramKeyScope::Field:
      return programKey.servedInFields;
    case ProgramKeyScope::LinkField:
      return false;
  }
  return false;
}

}  // namespace

bool ServeProgramKey(Context& ctx, Key pressed, ProgramKeyScope scope) {
  const auto found =
      std::find_if(kProgramKeys.begin(), kProgramKeys.end(),
                   [pressed](const ProgramKey& programKey) { return programKey.key == pressed; });
  if (found == kProgramKeys.end() || !Serves(scope, *found)) return false;
  const std::function<void()>& hook = ctx.hooks.*(found->hook);
  if (hook && ProgramKeyRunnable(ctx, pressed)) {
    const ScreenKeeper keeper(ctx.screen);
    hook();
  }
  return true;
}

bool ProgramKeyRunnable(const Context& ctx, Key pressed) {
  if (pressed == key::kF2 || pressed == key::kShiftF2) return !ctx.settings.playerCommand.empty();
  if (pressed == key::kF8) return !ctx.settings.mixerCommand.empty();
  return true;
}

}  // namespace pk
