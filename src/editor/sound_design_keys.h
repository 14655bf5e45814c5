#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/random_source.h"
#include "editor/history_keys.h"
#include "editor/sound_design.h"
#include "platform/keys.h"
#include "platform/terminal.h"
#include "ui/foot_line.h"
#include "ui/screen.h"

namespace pk {

struct EditContext;

inline constexpr Key kMutateKey = key::Alt('m');
inline constexpr Key kWildMutateKey = key::Alt('j');
inline constexpr Key kMorphKey = key::Alt('w');
inline constexpr std::array kSoundDesignKeys = {kMutateKey, kWildMutateKey, kMorphKey};

// Where the keys are pressed: the option pages mutate but do not morph.
enum class SoundDesignScope { PresetPage, OptionPage };

// Alt-M mutates the edit copy gently, Alt-J wildly; Alt-W on the preset page opens the
// morph window with the preset copied by F5 in the list. Each is one step of the history,
// which sees the change at the next key wait. redraw: the edit copy changed.
HistoryKeyResult ServeSoundDesignKey(EditContext& ctx, Key pressed, SoundDesignScope scope);

// Mutates the edit copy and says on the foot line how many parameters changed.
void MutateEditCopy(std::string& editCopy, RandomSource& random, FootLine& foot,
                    MutateStrength strength);

// What the morph window draws on and reads keys from.
struct MorphSurface {
  Screen& screen;
  Terminal& terminal;
  Clock& clock;
};

// The window "Morph A <- 50% -> B": "+" and Right move the blend 10 % towards B, "-" and
// Left towards A; the edit copy (A when it opens) holds the blend all along, so that
// `play` (F1) sounds it. Enter keeps the blend and returns its percentage; Esc puts A
// back and returns nothing. The screen under the window comes back either way.
std::optional<int> RunMorphWindow(const MorphSurface& surface, std::string& editCopy,
                                  std::string_view b, const std::function<void()>& play);

}  // namespace pk
