#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/grid.h"
#include "platform/key_decoder.h"
#include "platform/screen_writer.h"
#include "platform/terminal.h"
#include "platform/terminal_session.h"

namespace pk {

// The real terminal: shows a grid and reads keys. Nothing happens to the
// terminal until Start(); Stop() (or the destructor) gives it back as it was.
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

  std::string ReadKey() override;
  std::string WaitKey() override;
  void Present() override;
  void Bell() override;
  bool IsColourAdapter() const override;
  void Suspend() override;
  void Resume() override;
  std::string TakeErrorOutput() override;

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  void ReadInput(bool block);
  void HandleEvents();
  void Resize();
  void LeaveScreen();

  const GridView* screen_ = nullptr;
  std::optional<TerminalSession> session_;
  bool started_ = false;
  bool suspended_ = false;
  bool tooSmall_ = false;
  bool keyModes_ = false;  // the xterm key modes are set while the screen is up
  ColourMode colourMode_ = ColourMode::None;
  ScreenWriter writer_;
  // Cursor controls for the times writer_ is not drawing; empty when the terminal has none.
  std::string showCursor_, hideCursor_, resetCursorShape_;
  void* cursesScreen_ = nullptr;  // curses' SCREEN, kept out of this header
  KeyDecoder decoder_;
  TimePoint lastByte_{};
};

}  // namespace pk
