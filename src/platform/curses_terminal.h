#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/grid.h"
#include "platform/key_decoder.h"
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
  enum class ColourMode { None, Eight, Sixteen };
  using TimePoint = std::chrono::steady_clock::time_point;

  void ReadInput(bool block);
  void HandleEvents();
  void Resize();
  void DrawCell(int index, const Cell& cell);
  void LeaveScreen();

  const GridView* screen_ = nullptr;
  std::optional<TerminalSession> session_;
  bool started_ = false;
  bool suspended_ = false;
  bool tooSmall_ = false;
  bool sentValid_ = false;  // false: everything is drawn again at the next Present
  Grid sent_{};
  int cursorRow_ = 0, cursorColumn_ = 0;
  std::optional<CursorShape> cursorShape_;
  ColourMode colourMode_ = ColourMode::None;
  // Cursor shape sequences (terminfo Ss/Se); empty when the terminal has none.
  std::string underlineCursor_, blockCursor_, resetCursorShape_;
  void* cursesScreen_ = nullptr;  // curses' SCREEN, kept out of this header
  KeyDecoder decoder_;
  TimePoint lastByte_{};
};

}  // namespace pk
