/*
 * Runs the screen that receives preset dumps from a MIDI input into a new bank. Receive checks the
 * port setting, asks for the bank name, opens the port and starts a ReceiveSession. ReceiveWindow
 * then alternates short listening waits with key reads, and redraws the tally only when it has
 * changed. On R it asks for a preset range and requests it. After Esc, FinishReceive writes the
 * bank and reports the dumps kept out and the presets that never answered. ReceivePatches copies
 * the screen cells first and puts them back at the end.
 */
#include "app/receive_screen.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "app/context.h"
#include "cli/receive_session.h"
#include "midi/midi_input.h"
#include "midi/port_message.h"
#include "ui/bank_name_window.h"
#include "ui/message_window.h"
#include "ui/text_field.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr std::string_view kTitle = "Receive Patches";
constexpr std::string_view kNoInputHint =
    "Start Patchkeeper with --midi-in NAME, or pick MIDI In in 5. Configure.";

constexpr Rect kWindow{8, 7, 71, 17};
constexpr int kTextColumn = kWindow.left + 1;
// Text lines are two columns narrower than the window and start one column in from its left edge.
constexpr auto kTextWidth = static_cast<std::size_t>(kWindow.Width() - 2);
constexpr int kPortRow = 7;
constexpr int kBankRow = 8;
constexpr int kReceivedRow = 10;
constexpr int kRefusedRow = 11;
constexpr int kIgnoredRow = 12;
constexpr int kMissingRow = 13;
constexpr int kStatusRow = 15;
constexpr int kKeysRow = 17;

// The range question on the status row: two number fields.
constexpr std::string_view kRangeAsk =
    "Request presets from        to        Enter: ask, Esc: back";
// The two fields sit in the blanks of kRangeAsk: "Request presets from " is 21 characters long,
// and "to " ends at offset 30, so each field of kNumberWidth columns starts right after its word.
constexpr int kFirstColumn = kTextColumn + 21;
constexpr int kLastColumn = kTextColumn + 31;
constexpr int kNumberWidth = 5;
constexpr int kFieldColour = 15;
// At most five refused dumps are named in the end report; any others are only counted.
constexpr std::size_t kNamedInReport = 5;

// Keys cannot end a wait on the input, so the wait is cut into steps and the keys are read
// between them; the step is too short to notice after Esc. Bytes end a step at once.
constexpr InputWait kKeyLookWait{std::chrono::milliseconds(30), -1};

// The line in the window's width; a path too long for it keeps its end, which says most.
std::string Fitted(std::string text, bool keepEnd = false) {
  // A long path keeps its last kTextWidth - 3 characters behind "...": with a width of 10,
  // "ABCDEFGHIJKL" becomes "...FGHIJKL". The resize then pads short lines with blanks, so each
  // line covers the whole of what was printed there before.
  if (keepEnd && text.size() > kTextWidth) text = "..." + text.substr(text.size() - kTextWidth + 3);
  text.resize(kTextWidth, ' ');
  return text;
}

std::string Counted(int count) {
  std::string text = std::to_string(count);
  // The count is padded to five columns so the text that follows lines up from row to row.
  text.resize(5, ' ');
  return text;
}

std::optional<int> NumberIn(std::string_view text) {
  // Blanks on either side are trimmed first. An all-blank field gives npos + 1, which is 0, so the
  // text becomes empty and the result is nothing. "12   " gives 12, while "1 2" stops parsing
  // early and also gives nothing.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string NumberField(int value) {
  std::string text = std::to_string(value);
  text.resize(static_cast<std::size_t>(kNumberWidth), ' ');
  return text;
}

// The session's errors start in lower case, to follow "pkeeper: " on the command line.
std::string Sentence(std::string text) {
  text = FullSentence(std::move(text));
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// What a receive ended with, when something went amiss: each dump kept out, the numbers
// that never answered.
std::string ProblemReport(const ReceiveTally& tally) {
  std::string text;
  // The refused names are joined with "; ": with seven refused and nothing missing, the report
  // reads "Kept out: A; B; C; D; E; and 2 more. ".
  for (std::size_t i = 0; i < tally.refused.size() && i < kNamedInReport; ++i) {
    text += (i == 0 ? "Kept out: " : "; ") + tally.refused[i];
  }
  if (tally.refused.size() > kNamedInReport) {
    text += "; and " + std::to_string(tally.refused.size() - kNamedInReport) + " more";
  }
  if (!text.empty()) text += ". ";
  if (!tally.missing.empty()) {
    text += "No answer for preset(s) " + PresetNumberList(tally.missing) + ". ";
  }
  // The working-copy error comes last, raised to a capitalised sentence.
  if (!tally.workingCopyError.empty()) text += Sentence(tally.workingCopyError);
  return text;
}

// Keeps references to the context, session and input for its whole run. shown_ is the tally last
// drawn and stays empty until the first Refresh. lastRange_ is the range offered the next time R
// is pressed.
class ReceiveWindow {
 public:
  ReceiveWindow(Context& ctx, ReceiveSession& session, MidiInput& input, Clock::Duration timeout)
      : ctx_(ctx), session_(session), input_(input), timeout_(timeout) {}

  // Until Esc; the caller writes the bank.
  void Run();

 private:
  enum class Action { None, End, Request };

  void Draw();
  void Print(int row, const std::string& text, bool keepEnd = false);
  // Shows the tally when it changed since the last look.
  void Refresh();
  void ShowStatus(const std::string& text);
  // The keys typed since the last look; Esc wins.
  Action ReadAction();
  void Request();
  std::optional<PresetRange> AskRange();

  Context& ctx_;
  ReceiveSession& session_;
  MidiInput& input_;
  Clock::Duration timeout_;
  // Empty until the first Refresh, so the first call always draws every row.
  std::optional<ReceiveTally> shown_;
  PresetRange lastRange_ = kUserPresets;
};

void ReceiveWindow::Print(int row, const std::string& text, bool keepEnd) {
  ctx_.screen.MoveCursor(row, kTextColumn);
  ctx_.screen.PrintText(Fitted(text, keepEnd));
}

void ReceiveWindow::Draw() {
  const ColourPair colours = ctx_.screen.SetColours({ctx_.screen.colours.offset + 7, 0});
  DrawWindow(ctx_.screen, ctx_.terminal, ctx_.clock, kWindow, kTitle,
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
  Print(kPortRow, "Listening on " + input_.Name());
  Print(kBankRow, "Into " + session_.Path(), true);
  Print(kKeysRow, "R: request presets from the module   Esc: end and save");
  Refresh();
}

void ReceiveWindow::Refresh() {
  const ReceiveTally& tally = session_.Tally();
  // Only a changed tally rewrites the rows. The terminal is presented on every call, so any other
  // printing done in between also appears.
  if (!shown_ || *shown_ != tally) {
    Print(kReceivedRow, "Received:  " + Counted(tally.accepted) + tally.lastName);
    Print(kRefusedRow, "Refused:   " + Counted(static_cast<int>(tally.refused.size())) +
                           (tally.refused.empty() ? "" : tally.refused.back()));
    Print(kIgnoredRow, "Ignored:   " + Counted(tally.ignored) + "messages that are no preset dump");
    Print(kMissingRow,
          tally.missing.empty() ? "" : "No answer: " + PresetNumberList(tally.missing));
    shown_ = tally;
  }
  ctx_.terminal.Present();
}

void ReceiveWindow::ShowStatus(const std::string& text) {
  Print(kStatusRow, text);
  ctx_.terminal.Present();
}

// Keys after R are left for the range question.
ReceiveWindow::Action ReceiveWindow::ReadAction() {
  // Reads the keys waiting in order and returns at the first Esc or R; any other key is consumed
  // and dropped.
  for (Key pressed = ctx_.terminal.ReadKey(); pressed != key::kNone;
       pressed = ctx_.terminal.ReadKey()) {
    if (pressed == key::kEsc) return Action::End;
    if (pressed == key::Typed('r') || pressed == key::Typed('R')) return Action::Request;
  }
  return Action::None;
}

void ReceiveWindow::Run() {
  Draw();
  for (;;) {
    Action action = Action::None;
    // The callback runs between wait steps. It returns true only while no Esc or R has been read,
    // and action keeps which of them ended the listening.
    ListenForDumps(session_, input_, kKeyLookWait, [&] {
      Refresh();
      action = ReadAction();
      return action == Action::None;
    });
    // Draws the final tally once more before acting on the key; any action other than End here is
    // Request.
    Refresh();
    if (action == Action::End) return;
    Request();
  }
}

void ReceiveWindow::Request() {
  // Checked before the range question, so that no range is typed for nothing.
  if (!ctx_.midi.Enabled()) {
    ctx_.terminal.Bell();
    ShowStatus("MIDI output is off: turn it on in 5. Configure first.");
    return;
  }
  const std::optional<PresetRange> range = AskRange();
  if (!range) {
    // Esc in the range question just clears the status row.
    ShowStatus("");
    return;
  }
  ShowStatus("Requesting presets " + std::to_string(range->first) + " to " +
             std::to_string(range->last) + "; Esc stops the requests.");
  const bool done = RequestPresets(session_, ctx_.midi, input_, ctx_.clock, {*range, timeout_},
                                   kKeyLookWait, [&] {
                                     Refresh();
                                     // Requests go on only while no Esc is read and MIDI output
                                     // stays enabled; either condition cuts them short, and done
                                     // then comes back false.
                                     return ReadAction() != Action::End && ctx_.midi.Enabled();
                                   });
  const std::string asked =
      "presets " + std::to_string(range->first) + " to " + std::to_string(range->last);
  ShowStatus(done ? "Requested " + asked + "." : "Requests of " + asked + " stopped.");
}

std::optional<PresetRange> ReceiveWindow::AskRange() {
  // Both fields start from the last accepted range, so pressing R again offers the same range.
  std::string first = NumberField(lastRange_.first);
  std::string last = NumberField(lastRange_.last);
  ShowStatus(std::string(kRangeAsk));
  // Both values show from the start; the field being edited shows over its own.
  for (const auto& [column, text] :
       {std::pair{kFirstColumn, first}, std::pair{kLastColumn, last}}) {
    ctx_.screen.MoveCursor(kStatusRow, column);
    ctx_.screen.PrintText(text);
  }
  bool onLast = false;
  for (;;) {
    std::string& text = onLast ? last : first;
    const FieldExitKey exit =
        EditTextField(ctx_, "0123456789", text, kStatusRow, onLast ? kLastColumn : kFirstColumn,
                      kFieldColour, FieldExitKey::Tab);
    if (exit == FieldExitKey::Esc) return std::nullopt;
    // Leaving the first field by any key but Esc moves to the second; the range is checked only
    // when the second field is left.
    if (!onLast) {
      onLast = true;
      continue;
    }
    const auto from = NumberIn(first);
    const auto to = NumberIn(last);
    // Both texts must parse and form an allowed range. Otherwise, for example when a field is
    // blank, the bell rings and editing starts again at the first field with the typed texts kept.
    if (from && to && IsPresetRange({*from, *to})) {
      lastRange_ = {*from, *to};
      return lastRange_;
    }
    // A range the dialect cannot carry: back to its start.
    ctx_.terminal.Bell();
    onLast = false;
  }
}

// The bank's name, asked as "Save File As" asks it.
std::optional<std::string> AskNewBank(Context& ctx) {
  BankNameQuestion question;
  question.directory = ctx.settings.bankDirectory;
  question.extension = ".PBK";
  question.suggested = "RECEIVED";
  question.prompt = "Receive presets into the bank: ";
  question.escapeLine = "Press ESC to exit w/o receiving.";
  question.shortestField = 16;
  return AskBankName(ctx, question);
}

// Writes the bank and says how it went.
void FinishReceive(Context& ctx, ReceiveSession& session) {
  std::string error;
  // The problem report is shown whether or not the save worked, and before any save error.
  const bool saved = session.Finish(error);
  const std::string problems = ProblemReport(session.Tally());
  if (!problems.empty()) ShowMessage(ctx, kTitle, problems);
  if (!saved) {
    ShowMessage(ctx, kTitle, Sentence(error));
    return;
  }
  ctx.foot.ShowNotice("Saved " + session.Path() + ": " + std::to_string(session.Tally().accepted) +
                      " preset(s) received");
}

void Receive(Context& ctx, const ReceiveScreenOptions& options) {
  // --midi-in wins over the setting. Only an empty setting with no --midi-in stops here; an empty
  // --midi-in goes on to open, which the activity line calls looking for a port.
  const std::string portName = ctx.midiInOption.value_or(ctx.settings.midiIn);
  if (portName.empty() && !ctx.midiInOption) {
    ShowMessage(ctx, kTitle, "No MIDI input port is set. " + std::string(kNoInputHint));
    return;
  }
  const std::optional<std::string> bank = AskNewBank(ctx);
  if (!bank) return;
  ctx.foot.SetActivity(portName.empty() ? "MIDI input: looking for a port..."
                                        : "MIDI input: connecting to " + portName + "...");
  // Presented before the open, so the activity line is on screen while the port is being opened.
  ctx.terminal.Present();
  const OpenedInput opened = options.inputs.open(portName);
  ctx.foot.SetActivity("");
  if (!opened.input) {
    ShowMessage(ctx, kTitle, FullSentence(opened.error) + " " + std::string(kNoInputHint));
    return;
  }
  ReceiveSession session(*bank);
  std::string error;
  if (!session.Start(error)) {
    ShowMessage(ctx, kTitle, Sentence(error));
    return;
  }
  // Run returns only after Esc, so the bank is written only at the end of the listening.
  ReceiveWindow(ctx, session, *opened.input, options.requestTimeout).Run();
  FinishReceive(ctx, session);
}

}  // namespace

void ReceivePatches(Context& ctx, const ReceiveScreenOptions& options) {
  // The whole grid is copied before and restored after, so every window and message of the receive
  // is gone when it returns.
  const Grid shown = ctx.screen.Cells();
  Receive(ctx, options);
  ctx.screen.SetCells(shown);
}

}  // namespace pk
