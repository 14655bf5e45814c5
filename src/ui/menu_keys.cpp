/*
 * ReadMenuKey waits for a key, drops any notice, returns Own for the caller's keys, and maps the
 * rest with ResultOf. Every key not taken as Own goes to ServeProgramKey, and only a key with a
 * menu meaning ends the wait.
 */
#include "ui/menu_keys.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "ui/program_keys.h"
#include "ui/typed_search.h"
#include "ui/ui_context.h"

namespace pk {
namespace {

// Typed "1" chooses item 1; the characters after "9" go on counting.
constexpr int kFirstDigit = '1';
// With a limit of 12, the typed characters 1 to 9, then :, ; and < choose items 1 to 12.
constexpr int kMostDigits = 19;

struct MovingKey {
  Key key;
  MenuResult result;
};

constexpr std::array kMovingKeys = {
    MovingKey{key::kUp, MenuResult::Up},     MovingKey{key::kDown, MenuResult::Down},
    MovingKey{key::kPgUp, MenuResult::PgUp}, MovingKey{key::kPgDn, MenuResult::PgDn},
    MovingKey{key::kHome, MenuResult::Home}, MovingKey{key::kEnd, MenuResult::End},
};

std::optional<MenuResult> ResultOf(Key pressed, int digitLimit) {
  if (pressed == key::kEsc) return MenuResult::Esc;
  if (pressed == key::kEnter) return MenuResult::Enter;
  // Only typed digits choose: a function key must not pick an item because its scan code
  // falls in the digit range.
  if (pressed.IsTyped() && digitLimit >= 1 && digitLimit <= kMostDigits &&
      pressed.code >= kFirstDigit && pressed.code < kFirstDigit + digitLimit) {
    return MenuResult::Digit;
  }
  for (const auto& moving : kMovingKeys) {
    if (pressed == moving.key) return moving.result;
  }
  return std::nullopt;
}

}  // namespace

void PauseAfterMove(UiContext& ctx) {
  ctx.terminal.Present();
  // 1,000,000 / 28 = 35714 microseconds.
  ctx.clock.Sleep(std::chrono::microseconds(1'000'000 / 28));
}

MenuResult ReadMenuKey(UiContext& ctx, Key& key, int digitLimit) {
  return ReadMenuKey(ctx, key, digitLimit, {});
}

MenuResult ReadMenuKey(UiContext& ctx, Key& key, int digitLimit, std::span<const Key> ownKeys,
                       bool typed) {
  for (;;) {
    key = ctx.terminal.WaitKey();
    ctx.foot.DropNotice();
    // Own keys are looked for first, so a list can take over Esc, Enter or a moving key.
    if (std::find(ownKeys.begin(), ownKeys.end(), key) != ownKeys.end()) return MenuResult::Own;
    const auto result = ResultOf(key, digitLimit);
    // Typed characters answer before ServeProgramKey sees them.
    if (typed && IsTypedCharacter(key) && result != MenuResult::Digit) return MenuResult::Own;
    ServeProgramKey(ctx, key, ProgramKeyScope::Menu);
    if (result) return *result;
  }
}

}  // namespace pk
