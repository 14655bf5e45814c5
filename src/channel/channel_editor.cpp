/*
 * Runs the channel grid screen: it loads the kept settings, draws all 16 boxes and then handles
 * one key per loop turn until Esc. Selection keys move the highlight, Enter hands the channel to
 * the field editor, F7 copies record 0 over it, F5 sends every channel, and other keys go to the
 * shared channel keys. The settings array is the one copy that every step reads and changes. After
 * each change ChannelKeeper compares it with the last saved copy and writes the file only when
 * they differ.
 */
#include "channel/channel_editor.h"

#include <string>

#include "channel/channel_box.h"
#include "channel/channel_fields.h"
#include "channel/channel_file.h"
#include "channel/channel_keys.h"
#include "sound/sound_context.h"
#include "ui/message_window.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr std::string_view kMessageTitle = "Channels";

// The grid's current channel after a selection key; 0 for any other key.
int MovedChannel(int channel, Key pressed) {
  // Rightward moves run through the rows: 4 goes to 5 and 16 goes to 1.
  if (pressed == key::kTab || pressed == key::kRight) return channel % kChannelCount + 1;
  if (pressed == key::kShiftTab || pressed == key::kLeft) {
    return channel == 1 ? kChannelCount : channel - 1;
  }
  // Up and down stay in the column and wrap: down from 14 gives 2, and up from 3 gives 15.
  if (pressed == key::kDown) return channel + 4 > kChannelCount ? channel - 12 : channel + 4;
  if (pressed == key::kUp) return channel - 4 < 1 ? channel + 12 : channel - 4;
  return 0;
}

// Exactly one box, the selected one, gets the selected colours.
void DrawGrid(Screen& screen, const ChannelSettings& settings, int selected) {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    ShowChannelBox(screen, settings, channel,
                   channel == selected ? BoxSelectedColours(screen) : kBoxNormal);
  }
}

// Keeps the settings in the program directory whenever they change. A failed write is
// told once a visit while editing and once more on leaving, so that it is never missed
// and never repeated after every key.
class ChannelKeeper {
 public:
  ChannelKeeper(SoundContext& ctx, const ChannelSettings& kept) : ctx_(ctx), kept_(kept) {}

  // It returns without writing when there is no directory, when nothing changed since the last
  // good save, or when a failure was already reported during the visit; on leaving it tries once
  // more even after a failure.
  void Keep(const ChannelSettings& settings, bool leaving) {
    const std::string& directory = ctx_.settings.programDirectory;
    if (directory.empty() || settings == kept_ || (failed_ && !leaving)) return;
    std::string error;
    if (SaveChannelSettings(directory, settings, error)) {
      // kept_ moves only on success, so after a failed write every later change still differs from
      // it.
      kept_ = settings;
      return;
    }
    // failed_ is never reset, and a keeper lasts one visit of the editor, so this silences further
    // tries until Esc.
    failed_ = true;
    ShowMessage(ctx_, kMessageTitle,
                "The channel settings could not be kept: " + error +
                    " They stay on the board until it is switched off.");
  }

 private:
  SoundContext& ctx_;
  ChannelSettings kept_;
  bool failed_ = false;
};

// Without a program directory the defaults are used and problem stays empty.
ChannelSettings LoadKeptSettings(SoundContext& ctx, std::string& problem) {
  if (ctx.settings.programDirectory.empty()) return DefaultChannelSettings();
  ChannelLoadResult loaded = LoadChannelSettings(ctx.settings.programDirectory);
  problem = std::move(loaded.problem);
  return loaded.settings;
}

}  // namespace

void SendAllChannels(SoundContext& ctx, const ChannelSettings& settings) {
  if (!ctx.midi.Enabled()) {
    ctx.foot.ShowNotice("MIDI output is off: nothing to send.");
    return;
  }
  // Enabled is checked again before each channel, so output that goes off halfway stops the
  // sending and the closing notice is not shown.
  for (int channel = 1; channel <= kChannelCount && ctx.midi.Enabled(); ++channel) {
    const FootActivity activity(
        ctx.foot, "Sending the channel settings: channel " + std::to_string(channel) + " of 16...");
    // The foot line is presented before the channel's messages are sent, so the count shows while
    // they go out.
    ctx.terminal.Present();
    for (const std::string& message : ChannelMessages(ChannelOf(settings, channel), channel)) {
      ctx.midi.SendHexString(message);
    }
  }
  if (ctx.midi.Enabled()) ctx.foot.ShowNotice("The settings of all 16 channels were sent.");
}

void ChannelEditor(SoundContext& ctx) {
  Screen& screen = ctx.screen;
  const ColourPair colours = screen.SetColours({screen.colours.offset + 7, 1});
  DrawWindow(screen, ctx.terminal, ctx.clock, {2, 2, 78, 22}, "Set Channel Parameters",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::None, colours});
  std::string problem;
  ChannelSettings settings = LoadKeptSettings(ctx, problem);
  // The keeper starts from what was loaded, so a visit that changes nothing writes nothing; after
  // a load problem it starts from the defaults, and the first change then saves.
  ChannelKeeper keeper(ctx, settings);
  int channel = 1;
  DrawGrid(screen, settings, channel);
  // The problem is shown after the grid is drawn, so the message sits over it.
  if (!problem.empty()) ShowMessage(ctx, kMessageTitle, problem);
  for (;;) {
    const Key pressed = ctx.terminal.WaitKey();
    // A notice left by the previous key, for example from F5, disappears on the next key.
    ctx.foot.DropNotice();
    if (const int moved = MovedChannel(channel, pressed); moved != 0) {
      // The old box is redrawn plain before the move; the redraw at the end of the loop then
      // highlights the new one.
      ShowChannelBox(screen, settings, channel, kBoxNormal);
      channel = moved;
    } else if (pressed == key::kEnter) {
      EditChannel(ctx, settings, channel);
      keeper.Keep(settings, false);
    } else if (pressed == key::kF7) {
      // The board keeps what it has until the channel is edited or all are sent.
      ChannelOf(settings, channel) = ChannelOf(settings, 0);
      keeper.Keep(settings, false);
    } else if (pressed == key::kF5) {
      SendAllChannels(ctx, settings);
    } else if (pressed == key::kEsc) {
      keeper.Keep(settings, true);
      return;
    } else {
      ServeChannelWideKey(ctx, pressed, channel);
    }
    // This also replaces the editing colours that EditChannel leaves on the box.
    ShowChannelBox(screen, settings, channel, BoxSelectedColours(screen));
  }
}

}  // namespace pk
