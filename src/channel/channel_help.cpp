/*
 * Shows the channel editor's help window from fourteen fixed lines and one line built at run time.
 * StepLine makes the line with the quoted key names, and ChannelHelp passes both sets of lines to
 * ShowHelpWindow with the help colour pair.
 */
#include "channel/channel_help.h"

#include <array>
#include <string>
#include <string_view>

#include "sound/sound_context.h"
#include "ui/help_window.h"

namespace pk {
namespace {

// The entry with 9, 9 that ChannelHelp builds sits between the 8, 9 and 10, 9 entries here and
// carries on their sentence about the stepping keys.
constexpr std::array<HelpLine, 14> kHelpLines = {{
    {4, 7, "Move the cursor keys around to select a channel to edit."},
    {6, 7, "Edit the channel by pressing ENTER (Color will change to blue)."},
    {7, 9, "-Move among parameters by pressing TAB SHIFT/TAB and"},
    {8, 9, " CURSOR UP and DOWN.  Change parameters by pressing."},
    {10, 9, " and RIGHT keys (to increment by 10)."},
    {12, 7, "     F1  -- Hear changes with audition notes."},
    {13, 7, "     F2  -- If you have configured Patchkeeper to play an"},
    {14, 19, "external .MID file, this will play it."},
    {15, 7, "SHFT/F2  -- Pull up a directory of .MID files."},
    {16, 7, "     F7  -- Return current channel to default values."},
    {17, 7, "     F8  -- Pull up your external SB16 mixer."},
    {18, 7, "     F9  -- Pull up a window of alternate MIDI commands."},
    {19, 7, "     F10 -- Help"},
    {20, 7, "     F5  -- Send all 16 channels' settings to the board."},
}};

constexpr char kQuote = '"';

// Built from pieces so that the quotes stand exactly where they do.
std::string StepLine() {
  // The text reads: GREY, then the plus and minus keys each in quotes, then the rest.
  return std::string(" GREY ") + kQuote + " + " + kQuote + " and " + kQuote + " - " + kQuote +
         " keys (to increment by 1) or CURSOR LEFT";
}

}  // namespace

void ChannelHelp(SoundContext& ctx) {
  const std::string step = StepLine();
  // The built string is kept in step, which lives until ShowHelpWindow returns.
  const std::array<HelpLine, 1> made = {{{9, 9, step}}};
  ShowHelpWindow(ctx, {ctx.screen.colours.offset + 7, 4}, kHelpLines, made);
}

}  // namespace pk
