#include "editor/sample_select.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>

#include "editor/edit_context.h"
#include "editor/preset_page_layout.h"
#include "preset/preset_record.h"
#include "preset/sample_names.h"
#include "sound/audition.h"
#include "sound/sample_browser_frame.h"
#include "ui/field_colours.h"

namespace pk {
namespace {

constexpr int kLastSample = kSampleCount - 1;
constexpr int kMidwaySample = 128;
constexpr int kJump = 10;

constexpr std::string_view kPromptText = "Sample:";
// The name field follows the prompt after a blank.
constexpr Point kNameField{kSampleNamePrompt.row,
                           kSampleNamePrompt.column + static_cast<int>(kPromptText.size()) + 1};
// Not empty: the audition sends no preset of its own, the edit copy has gone out.
constexpr std::string_view kPresetSent = "Patched!";

// Typing within this time of the last typed character extends the name being looked for;
// after a longer pause a new search starts.
constexpr auto kTypingPause = std::chrono::seconds(1);

// The sample, its description and its name in the name line, the cursor after the part
// of the name that was typed.
void ShowSample(EditContext& ctx, int sample, int typedLength) {
  Screen& screen = ctx.screen;
  ShowSampleNumberAndDescription(screen, sample);
  std::string name, description;
  SampleName(sample, name, description);
  screen.MoveCursor(kSampleNamePrompt.row, kSampleNamePrompt.column);
  screen.PrintText(kPromptText);
  name.resize(kSampleNameWidth, ' ');
  screen.PutText(kNameField.row, kNameField.column, name, Screen::Attribute(0, 7));
  screen.MoveCursor(kNameField.row, kNameField.column + typedLength);
  screen.SetCursorShape(CursorShape::Underline);
}

bool StartsWith(std::string_view name, std::string_view typed) {
  if (name.size() < typed.size()) return false;
  return std::equal(typed.begin(), typed.end(), name.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// The first sample from `from` on, round past the last, whose name starts with typed.
int FindByName(std::string_view typed, int from) {
  for (int i = 0; i < kSampleCount; ++i) {
    const int sample = (from + i) % kSampleCount;
    if (StartsWith(kSampleNames[static_cast<std::size_t>(sample)].name, typed)) return sample;
  }
  return -1;
}

// Jumping to a sample by typing the start of its name, as in a file manager's list:
// a first character looks from the sample after the one shown, more characters typed
// without a pause narrow the search from the one shown, and the same character again
// goes on to the next sample that starts with it.
class NameSearch {
 public:
  // True when the sample shown changed; false (the caller beeps) when no name fits.
  bool Type(char c, Clock::Duration now, int& sample) {
    if (typed_.empty() || now - lastTyped_ > kTypingPause) typed_.clear();
    lastTyped_ = now;
    if (typed_.empty() && c == ' ') return false;
    typed_ += c;
    const bool first = typed_.size() == 1;
    int found = FindByName(typed_, first ? sample + 1 : sample);
    if (found < 0 && !first && OneCharacterRepeated()) {
      typed_.pop_back();
      found = FindByName(typed_, sample + 1);
    }
    if (found < 0) {
      typed_.pop_back();
      return false;
    }
    sample = found;
    return true;
  }
  void Reset() { typed_.clear(); }
  int Length() const { return static_cast<int>(typed_.size()); }

 private:
  bool OneCharacterRepeated() const {
    return std::all_of(typed_.begin(), typed_.end(), [this](char c) {
      return std::tolower(static_cast<unsigned char>(c)) ==
             std::tolower(static_cast<unsigned char>(typed_.front()));
    });
  }

  std::string typed_;
  Clock::Duration lastTyped_{};
};

// The layer's instrument field = the sample; then the edit copy goes to the board as
// preset 0 and is played (F1: the test phrase; F2: the alternate MIDI file or the
// phrase). The record keeps its own preset number.
void StoreAndAudition(EditContext& ctx, const LayerLayout& layout, int sample, bool f1) {
  std::string& record = ctx.presets.presetRecords[1];
  SetFieldText(record, layout.instrument, InstrumentWordHex(sample));
  if (!CanAudition(ctx)) return;
  const std::string kept(FieldText(record, Field::PresetNumber));
  SetFieldText(record, Field::PresetNumber, "0000");
  SendPreset(ctx.midi, ctx.presets, 1);
  if (f1) {
    PlayTestPhrase(ctx, ctx.noteOnStatus, kAuditionVelocity);
  } else {
    Audition(ctx, "", ctx.noteOnStatus, kPresetSent, ctx.settings.altMidArgument, true);
  }
  SetFieldText(record, Field::PresetNumber, kept);
}

bool IsSearchCharacter(Key pressed) {
  return pressed.IsTyped() && pressed.code >= 32 && pressed.code <= 126;
}

// The keys that change nothing here (and so do not beep).
bool IsQuietKey(Key pressed) {
  return pressed == key::kCtrlEnter || pressed == key::kCtrlG || pressed == key::kCtrlA;
}

}  // namespace

std::string SampleSelect(EditContext& ctx, int layer, int& sample) {
  const LayerLayout& layout = LayerOf(layer);
  Screen& screen = ctx.screen;
  const int savedRow = screen.CursorRow(), savedColumn = screen.CursorColumn();
  const CursorShape savedShape = screen.Cursor();
  sample = std::clamp(sample, 0, kLastSample);
  screen.SaveScreen(1);
  DrawSampleBrowser(ctx, "Sample Select");
  NameSearch search;
  for (bool browsing = true; browsing;) {
    ShowSample(ctx, sample, search.Length());
    const Key pressed = ctx.terminal.WaitKey();
    if (IsSearchCharacter(pressed)) {
      if (!search.Type(static_cast<char>(pressed.code), ctx.clock.Now(), sample)) {
        ctx.terminal.Bell();
      }
      continue;
    }
    search.Reset();
    if (pressed == key::kUp) {
      sample = std::max(sample - 1, 0);
    } else if (pressed == key::kDown) {
      sample = std::min(sample + 1, kLastSample);
    } else if (pressed == key::kTab) {
      sample = kMidwaySample;
    } else if (pressed == key::kPgUp) {
      sample = 0;
    } else if (pressed == key::kPgDn) {
      sample = kLastSample;
    } else if (pressed == key::kShiftTab) {
      sample = std::min(sample + kJump, kLastSample);
    } else if (pressed == key::kEnter) {
      SetFieldText(ctx.presets.presetRecords[1], layout.instrument, InstrumentWordHex(sample));
      browsing = false;
    } else if (pressed == key::kEsc) {
      browsing = false;
    } else if (pressed == key::kF1 || pressed == key::kF2) {
      StoreAndAudition(ctx, layout, sample, pressed == key::kF1);
    } else if (!IsQuietKey(pressed)) {
      ctx.terminal.Bell();
    }
  }
  screen.RestoreScreen(1);
  screen.MoveCursor(savedRow, savedColumn);
  screen.SetCursorShape(savedShape);
  std::string name, description;
  SampleName(sample, name, description);
  std::string shown = name;
  shown.resize(kInstrumentNameWidth, ' ');
  SetSelectedColours(screen);
  screen.MoveCursor(kInstrumentRow, layout.instrumentNameColumn);
  screen.PrintRaw(shown);
  SetTextColours(screen);
  return name;
}

}  // namespace pk
