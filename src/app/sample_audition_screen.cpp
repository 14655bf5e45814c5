#include "app/sample_audition_screen.h"

#include <string>
#include <string_view>

#include "app/context.h"
#include "app/prompt_field.h"
#include "midi/midi_status.h"
#include "preset/sample_names.h"
#include "sound/audition.h"
#include "sound/sample_browser_frame.h"
#include "sound/sample_stepping.h"

namespace pk {
namespace {

// Sample 0 is "none": nothing to hear.
constexpr int kFirstSample = 1;
constexpr int kPromptFieldColour = 15;

void AuditionSample(Context& ctx, int sample, std::string_view alternateText, bool playNotes) {
  Audition(ctx, InstrumentWordHex(sample), kNoteOnChannel1, "", alternateText, playNotes);
}

}  // namespace

void SampleAuditionScreen(Context& ctx) {
  DrawSampleBrowser(ctx, "Sample Audition");
  int sample = kFirstSample;
  for (;;) {
    ShowSampleNumberAndDescription(ctx.screen, sample);
    std::string name, description;
    SampleName(sample, name, description);
    // What is typed over the name is thrown away: the next pass shows it again.
    name.resize(kSampleNameWidth, ' ');
    const FieldExitKey exit =
        PromptField(ctx, "Sample:", kSampleNamePrompt.row, kSampleNamePrompt.column, "01234", name,
                    kPromptFieldColour, FunctionExitKey(FieldExitKey::F1, 2));
    if (const auto stepped = SteppedSample(exit, sample, kFirstSample)) sample = *stepped;
    switch (exit) {
      case FieldExitKey::ShiftTab:
        AuditionSample(ctx, sample, "", false);
        break;
      case FieldExitKey::Enter:
        AuditionSample(ctx, sample, "", false);
        return;
      case FieldExitKey::F1:
        AuditionSample(ctx, sample, "", true);
        break;
      case FieldExitKey::Esc:
        return;
      default:
        // F2: the alternate MIDI file, or the test notes when there is none.
        if (exit == FunctionExitKey(FieldExitKey::F1, 2)) {
          const std::string& alternate = ctx.settings.altMidArgument;
          AuditionSample(ctx, sample, alternate, alternate.empty());
        }
        break;
    }
  }
}

}  // namespace pk
