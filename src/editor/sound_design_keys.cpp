/*
 * Gives the sound design keys their effect on the edit copy. Mutation changes it at once and
 * reports the count on the foot line. Morphing runs a one-line window that rebuilds the edit copy
 * from the untouched A and the clipboard's record each time the percentage moves.
 * ServeSoundDesignKey dispatches the keys and returns whether it served one and whether the edit
 * copy changed, which the caller uses to redraw.
 */
#include "editor/sound_design_keys.h"

#include <algorithm>
#include <vector>

#include "editor/audition_key.h"
#include "editor/edit_context.h"
#include "preset/preset_codec.h"
#include "ui/field_colours.h"
#include "ui/rect.h"
#include "ui/screen_keeper.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr int kStartPercent = 50;
constexpr int kPercentStep = 10;
// Room for " Morph A <- 100% -> B "; a shorter line is padded over a longer one.
constexpr Rect kMorphLine{29, 12, 50, 12};
// Black on cyan, as the page's help box.
constexpr ColourPair kMorphColours{0, 3};

constexpr std::string_view kCopyFirstText =
    "Nothing to morph with: copy a preset with F5 in the list first.";

std::string MorphLineText(int percent) {
  std::string text = " Morph A <- " + std::to_string(percent) + "% -> B";
  // Padding to the window's width covers what a longer earlier line left, e.g. going from 100%
  // back to 90%.
  text.resize(static_cast<std::size_t>(kMorphLine.Width()), ' ');
  return text;
}

void DrawMorphLine(Screen& screen, int percent) {
  screen.SetColours({kMorphColours.fg, kMorphColours.bg});
  screen.MoveCursor(kMorphLine.top, kMorphLine.left);
  screen.PrintText(MorphLineText(percent));
}

int PercentStepOf(Key pressed) {
  if (pressed == key::kPlus || pressed == key::kRight) return kPercentStep;
  if (pressed == key::kMinus || pressed == key::kLeft) return -kPercentStep;
  return 0;
}

std::string ParametersChanged(int count) {
  return std::to_string(count) + (count == 1 ? " parameter" : " parameters") + " changed.";
}

}  // namespace

void MutateEditCopy(std::string& editCopy, RandomSource& random, FootLine& foot,
                    MutateStrength strength) {
  const std::vector<SoundParameter> parameters = SoundParameters();
  const int changed = Mutate(editCopy, parameters, random, strength);
  foot.ShowNotice((strength == MutateStrength::Wild ? "Mutated wildly: " : "Mutated: ") +
                  ParametersChanged(changed));
}

std::optional<int> RunMorphWindow(const MorphSurface& surface, std::string& editCopy,
                                  std::string_view b, const std::function<void()>& play) {
  Screen& screen = surface.screen;
  const ScreenKeeper keeper(screen);
  const ColourPair colours = screen.SetColours({kMorphColours.fg, kMorphColours.bg});
  DrawWindow(screen, surface.terminal, surface.clock, kMorphLine, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Shadow, colours});
  // A is kept aside so every step blends from the original rather than from the previous blend,
  // and so Esc can put it back.
  const std::string a = editCopy;
  const std::vector<SoundParameter> parameters = SoundParameters();
  int percent = kStartPercent;
  // The 50 % blend is in the edit copy before the first key, so F1 at once sounds the mix.
  editCopy = Morph(a, b, percent, parameters);
  bool keep = false;
  for (;;) {
    DrawMorphLine(screen, percent);
    const Key pressed = surface.terminal.WaitKey();
    if (const int step = PercentStepOf(pressed); step != 0) {
      // Clamped to 0-100: from 50, five presses of + reach 100 and further presses stay there.
      percent = std::clamp(percent + step, 0, 100);
      editCopy = Morph(a, b, percent, parameters);
    } else if (pressed == key::kF1) {
      play();
    } else if (pressed == key::kEnter) {
      keep = true;
      break;
    } else if (pressed == key::kEsc) {
      break;
    }
  }
  // Colours go back to the text ones here; the keeper restores the screen under the window as it
  // goes out of scope.
  SetTextColours(screen);
  if (!keep) {
    editCopy = a;
    return std::nullopt;
  }
  return percent;
}

HistoryKeyResult ServeSoundDesignKey(EditContext& ctx, Key pressed, SoundDesignScope scope) {
  std::string& editCopy = ctx.presets.presetRecords[1];
  if (pressed == kMutateKey || pressed == kWildMutateKey) {
    MutateEditCopy(editCopy, ctx.editor.random, ctx.foot,
                   pressed == kMutateKey ? MutateStrength::Gentle : MutateStrength::Wild);
    return {true, true};
  }
  // Any other key, or the morph key on an option page, gets the default result so the caller goes
  // on to handle it.
  if (pressed != kMorphKey || scope != SoundDesignScope::PresetPage) return {};
  if (!ctx.editor.clipboard) {
    ctx.foot.ShowNotice(kCopyFirstText);
    // Served without a change, so nothing needs redrawing.
    return {true, false};
  }
  const std::string b = RecordFromDump(ctx.editor.clipboard->dump);
  const std::optional<int> kept =
      RunMorphWindow({ctx.screen, ctx.terminal, ctx.clock}, editCopy, b, [&ctx] {
        // AuditionKey takes the key by reference, so a local copy is passed.
        Key f1 = key::kF1;
        AuditionKey(ctx, f1);
      });
  if (!kept) return {true, false};
  ctx.foot.ShowNotice("Morphed " + std::to_string(*kept) + "% towards " +
                      ctx.editor.clipboard->label + ".");
  return {true, true};
}

}  // namespace pk
