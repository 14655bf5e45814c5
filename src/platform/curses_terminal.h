#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/grid.h"
#include "platform/input_timing.h"
#include "platform/screen_writer.h"
#include "platform/terminal.h"
#include "platform/terminal_session.h"

namespace pk {

// The real terminal: shows a grid and reads keys. Nothing happens to the
// terminal until Start(); Stop() (or the destructor) gives it back as it was.
//
// Every wait (WaitKey, and WaitUntil, which the program's clock sleeps in) keeps reading
// keys as they come, with their timing, into the queue that ReadKey and WaitKey take
// from, and draws the screen again soon after the window changed size. A wait throws
// ProgramEnding (platform/program_ending.h) when an ending signal came, until
// BeginClosing(). Waits call no program code.
class CursesTerminal final : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Takes over the terminal (alternate screen, raw keys) to show `screen`. Throws
  // std::runtime_error when standard input and output are not a usable terminal.
  void Start(const GridView& screen);
  void Stop();

  Key ReadKey() override;
  Key WaitKey() override;
  void Present() override;
  void PresentLastScreen() override;
  void Bell() override;
  bool IsColourAdapter() const override;
  void Suspend() override;
  void Resume() override;
  std::string TakeErrorOutput() override;

  // Waits until `deadline` as a key wait does, without taking a key. Returns false at
  // once when there is no terminal to wait on (not started, another program has it, or
  // closing): the caller waits by itself then.
  bool WaitUntil(std::chrono::steady_clock::time_point deadline);
  // The program is ending: from now on waits only wait, never throw, and read nothing.
  void BeginClosing() { closing_ = true; }
  // The ending signal that came while the terminal was started, or 0; also after Stop().
  int EndingSignal() const;
  // Runs when the program is about to stop for Ctrl-Z, after the terminal was given
  // back (turning the sounding notes off). Its waits do not read the terminal.
  void SetBeforeStop(std::function<void()> beforeStop) { beforeStop_ = std::move(beforeStop); }

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Reads and acts on input and events until a key waits (untilKey) or `deadline` has
  // passed; polls at least once.
  void Pump(std::optional<TimePoint> deadline, bool untilKey);
  // Waits for input or an event until `until` (none: for ever) and reads what came.
  void PollInput(TimePoint now, std::optional<TimePoint> until);
  // Acts on the signal flags; true when the screen was made ready to be drawn again.
  bool HandleEvents();
  // `afterSuspend`: curses must take the terminal back (its modes, the alternate screen),
  // which only its own update does.
  void Resize(bool afterSuspend = false);
  void DropKeys();
  void LeaveScreen();
  // The steps of Start: curses on the terminal (with the xterm key modes), then the
  // writer that draws the grid and the bytes that restore the terminal in an emergency.
  void OpenCurses(const std::string& term, TerminalKind kind);
  void SetUpWriter(const std::string& term);

  const GridView* screen_ = nullptr;
  std::optional<TerminalSession> session_;
  bool started_ = false;
  bool suspended_ = false;
  bool tooSmall_ = false;
  bool keyModes_ = false;         // the xterm key modes are set while the screen is up
  bool alternateScreen_ = false;  // the terminal drops the screen when the program leaves
  ColourMode colourMode_ = ColourMode::None;
  ScreenWriter writer_;
  // Cursor controls for the times writer_ is not drawing; empty when the terminal has none.
  std::string showCursor_, hideCursor_, resetCursorShape_;
  void* cursesScreen_ = nullptr;  // curses' SCREEN, kept out of this header
  TimedKeyDecoder input_;
  ResizeSettler resize_;
  bool closing_ = false;
  bool inputGone_ = false;                // standard input reached its end or failed
  std::optional<char> suspendCharacter_;  // read from the keys instead of by the terminal
  bool stopTyped_ = false;                // the suspend character came
  std::function<void()> beforeStop_;
};

}  // namespace pk
