/*
 * Turns the mixer and player settings into argument vectors and runs them through the context's
 * process runner. SplitCommand cuts a setting into blank-separated words, and AltMidiPath finds
 * the alternate MIDI file from its setting. RunMixer and RunMidiPlayer both go through Run, the
 * player with its output discarded and the file path added as one last word. When a program does
 * not start, a notice stays on the foot line until a key is pressed. ProgramKeyRunnable lets key
 * handlers see whether a command is set before they call these.
 */
#include "sound/external_programs.h"

#include <algorithm>
#include <filesystem>

#include "base/text.h"
#include "midi/port_message.h"
#include "sound/sound_context.h"
#include "ui/dialogs.h"

namespace pk {
namespace {

// A program that would not start: a notice on the foot line until a key.
void ShowStartFailure(SoundContext& ctx, const std::string& program, const std::string& why) {
  ctx.foot.ShowNotice(FullSentence("Cannot run " + program + ": " + why) + " Press a key.");
  Hold(ctx);
  // The notice is dropped once the key has come, so the foot line does not keep it afterwards.
  ctx.foot.DropNotice();
}

void Run(SoundContext& ctx, const std::vector<std::string>& argv, bool discardOutput) {
  if (argv.empty()) return;
  const ProcessRunner::Result result = ctx.runner.Run(argv, discardOutput);
  // Only a failure to start is reported; nothing is shown for a program that starts and then
  // fails.
  if (!result.started) ShowStartFailure(ctx, argv.front(), result.error);
}

}  // namespace

std::vector<std::string> SplitCommand(std::string_view command) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < command.size()) {
    // Skipping runs of spaces and tabs means repeated blanks give no empty words: "aplaymidi  -p
    // 20:0" gives three words.
    const std::size_t start = command.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // For the last word find_first_of gives npos, and the min turns that into the end of the text.
    const std::size_t end = std::min(command.find_first_of(" \t", start), command.size());
    const std::string_view word = command.substr(start, end - start);
    if (word.starts_with('>')) break;  // the old form's "> NUL" and anything after it
    words.emplace_back(word);
    at = end;
  }
  return words;
}

std::string AltMidiPath(std::string_view altMidArgument) {
  std::string_view path = TrimBlanks(altMidArgument);
  // Only a '>' followed by NUL in any case is stripped, so "song > nul" becomes "song"; any other
  // text after the last '>' leaves the path whole.
  if (const auto redirect = path.rfind('>'); redirect != std::string_view::npos) {
    if (TrimBlanks(UpperCase(path.substr(redirect + 1))) == "NUL")
      path = TrimBlanks(path.substr(0, redirect));
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  // An empty path, or a path naming an existing file, comes back as given; the error code stops
  // filesystem errors from throwing, and an error counts as not found.
  if (path.empty() || fs::is_regular_file(fs::path(path), ec)) return std::string(path);
  for (const char* extension : {".mid", ".MID", ".Mid"}) {
    std::string candidate = std::string(path) + extension;
    if (fs::is_regular_file(fs::path(candidate), ec)) return candidate;
  }
  // When no spelling of the extension exists, ".mid" is added anyway, so the player is still
  // handed a path.
  return std::string(path) + ".mid";
}

void RunMixer(SoundContext& ctx) {
  const auto argv = SplitCommand(ctx.settings.mixerCommand);
  if (argv.empty()) return;
  Run(ctx, argv, false);
}

void PlayAltMidi(SoundContext& ctx) {
  // A setting of blanks only counts as no file.
  if (TrimBlanks(ctx.settings.altMidArgument).empty()) return;
  RunMidiPlayer(ctx, AltMidiPath(ctx.settings.altMidArgument));
}

void RunMidiPlayer(SoundContext& ctx, const std::string& path) {
  auto argv = SplitCommand(ctx.settings.playerCommand);
  if (argv.empty()) return;
  argv.push_back(path);
  Run(ctx, argv, true);
}

bool ProgramKeyRunnable(const SoundContext& ctx, Key pressed) {
  // Only emptiness is tested here; a command of blanks only passes, but SplitCommand then gives no
  // words and Run does nothing.
  if (pressed == key::kF2 || pressed == key::kShiftF2) return !ctx.settings.playerCommand.empty();
  if (pressed == key::kF8) return !ctx.settings.mixerCommand.empty();
  return true;
}

}  // namespace pk
