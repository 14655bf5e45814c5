/*
 * Sends a bank file to the board and shows the send in a small window. SendBank reads the whole
 * file, lets SortBank split it into dumps to send and blocks held back, and draws the window. It
 * then hands the dumps to SendDumps with a callback that runs after each dump: the callback
 * rewrites the patch and progress lines and asks whether Esc was typed. The outcome goes to the
 * foot line, and any held-back blocks are then listed in a message window. The screen, terminal
 * and clock are all taken from the one Context.
 */
#include "app/bank_sender_window.h"

#include <chrono>

#include "app/context.h"
#include "midi/bank_sender.h"
#include "midi/port_message.h"
#include "platform/file_system.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"
#include "ui/message_window.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr Rect kWindow{11, 12, 50, 13};
constexpr Point kPatchLine{12, 11};
constexpr Point kProgressLine{13, 11};

constexpr std::string_view kTitle = "Send Bank";

void PrintAt(Screen& screen, Point at, const std::string& text) {
  screen.MoveCursor(at.row, at.column);
  screen.PrintText(text);
}

// Blanks to the window's edge, so that a shorter line leaves nothing of a longer one.
std::string Padded(std::string text) {
  // resize both pads with blanks and cuts, so a line wider than the window is shortened to its
  // width rather than running past the frame.
  text.resize(static_cast<std::size_t>(kWindow.Width()), ' ');
  return text;
}

// The preset number comes from the two bytes at kDumpNumberAt, and the name from kDumpNameBytes
// bytes at kDumpNameAt, both decoded by the preset codec.
std::string PatchLine(std::string_view dump) {
  return " Now Sending Patch:" + PresetNumberText(dump.substr(kDumpNumberAt, 2)) + ". " +
         NameFromDump(dump.substr(kDumpNameAt, kDumpNameBytes));
}

std::string ProgressLine(std::size_t sent, std::size_t total, std::chrono::milliseconds gap) {
  // The estimate covers only the dumps still to go, each spaced by gap, so it falls to the last
  // gap's worth as sent nears total.
  const int secondsLeft = SendSecondsLeft(total - sent, gap);
  return " " + std::to_string(sent) + " of " + std::to_string(total) + " sent, " +
         std::to_string(secondsLeft) + " s left. Esc stops.";
}

// Reads the keys typed during the send; true when one of them is Esc.
bool EscTyped(Terminal& terminal) {
  bool esc = false;
  // Every pending key is read, not just up to the first Esc, so keys typed during the send do not
  // reach the screen that follows; an Esc anywhere in the queue still counts.
  for (Key pressed = terminal.ReadKey(); pressed != key::kNone; pressed = terminal.ReadKey()) {
    if (pressed == key::kEsc) esc = true;
  }
  return esc;
}

std::string HeldBackNotice(const std::vector<HeldBackBlock>& heldBack) {
  if (heldBack.empty()) return "";
  return " " + std::to_string(heldBack.size()) + " damaged, not sent.";
}

// Each block by its position, as `pkeeper check` and the bank editor count them.
std::string HeldBackMessage(const std::vector<HeldBackBlock>& heldBack) {
  // With seven held-back blocks, five are named and then " and 2 more;" is added, and the final
  // ';' becomes '.'.
  constexpr std::size_t kNamed = 5;  // the window holds a few lines
  std::string text = "Not sent, since the board cannot take them whole:";
  for (std::size_t i = 0; i < heldBack.size() && i < kNamed; ++i) {
    text += " " + HeldBackText(heldBack[i]) + ";";
  }
  if (heldBack.size() > kNamed) {
    text += " and " + std::to_string(heldBack.size() - kNamed) + " more;";
  }
  // Each added piece ends in ';', so the last character is always a ';' here, and it is replaced
  // to close the sentence.
  text.back() = '.';
  return text;
}

}  // namespace

void ShowMidiOutputOff(Context& ctx) {
  ShowMessage(ctx, kTitle, "MIDI output is off, so nothing can be sent. Turn it on first.");
}

void SendBank(Context& ctx, const std::string& fileName) {
  // Checked before the file is read, so with output off no file access or window happens.
  if (!ctx.midi.Enabled()) {
    ShowMidiOutputOff(ctx);
    return;
  }
  std::string bank;
  std::string error;
  if (!ReadWholeFile(ctx.settings.bankDirectory + fileName, bank, error)) {
    ShowMessage(ctx, kTitle, FullSentence(error));
    return;
  }
  // sorted.dumps holds views into bank, so bank must outlive every use of dumps below, the
  // callback included.
  const SortedBank sorted = SortBank(bank);
  const std::vector<std::string_view>& dumps = sorted.dumps;

  Screen& screen = ctx.screen;
  // The returned pair is the one the window is drawn in; its foreground is the screen's colour
  // offset plus 7.
  const ColourPair colours = screen.SetColours({screen.colours.offset + 7, 0});
  DrawWindow(screen, ctx.terminal, ctx.clock, kWindow, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
  const std::chrono::milliseconds gap(ctx.settings.dumpGapMs);
  // Shows "0 of N" before the first dump goes out, so the window has a progress line during the
  // first send.
  PrintAt(screen, kProgressLine, Padded(ProgressLine(0, dumps.size(), gap)));
  ctx.terminal.Present();

  const BankSendResult result =
      SendDumps(ctx.midi, dumps,
                [&](std::size_t sent) {
                  // sent counts the dumps sent so far and is at least 1 here, so dumps[sent - 1]
                  // is the one that has just gone out.
                  PrintAt(screen, kPatchLine, Padded(PatchLine(dumps[sent - 1])));
                  PrintAt(screen, kProgressLine, Padded(ProgressLine(sent, dumps.size(), gap)));
                  ctx.terminal.Present();
                  // A false return is how Esc reaches SendDumps, which then stops before the next
                  // dump.
                  return !EscTyped(ctx.terminal);
                },
                {&ctx.clock, gap});
  const std::string count =
      std::to_string(result.sent) + " of " + std::to_string(dumps.size()) + " dumps";
  // Only a stopped send rewrites the progress line; a complete one keeps the final "N of N" line
  // from the callback.
  if (result.stopped) PrintAt(screen, kProgressLine, Padded(" Stopped: " + count + " sent."));
  // The window goes with the next screen; the foot line keeps the outcome until a key.
  ctx.foot.ShowNotice(
      (result.stopped ? "Bank send stopped: " + count + " sent." : "Bank sent: " + count + ".") +
      HeldBackNotice(sorted.heldBack));
  ctx.terminal.Present();
  // The foot line is presented first, so the outcome is already shown beneath the message about
  // held-back blocks.
  if (!sorted.heldBack.empty()) ShowMessage(ctx, kTitle, HeldBackMessage(sorted.heldBack));
}

}  // namespace pk
