#include "platform/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "platform/cp437.h"
#include "platform/program_ending.h"

// Last: curses defines macros with common names.
#include <curses.h>

namespace pk {
namespace {

// Curses colour numbers of the PC's colours 0-7 (blue and red, cyan and brown swap).
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

short CursesColour(int pc) {
  return static_cast<short>(kCursesColour[static_cast<std::size_t>(pc & 7)] + (pc & 8));
}

// Colour pair of a foreground/background combination (index = bg * colours + fg).
// Light grey on black, the program's usual colours, is pair 0 (see Start), so that the
// 64 pairs of an 8-colour terminal are enough.
short PairNumber(int index) {
  constexpr int kGreyOnBlack = 7;
  if (index == kGreyOnBlack) return 0;
  return static_cast<short>(index < kGreyOnBlack ? index + 1 : index);
}

bool NoColourRequested() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

// The box characters need a UTF-8 locale; without one nothing of them is drawn.
void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C.utf8");
}

// A terminfo string without its "$<n>" padding (written raw, not through tputs).
std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    text.push_back(*p);
  }
  return text;
}

void WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

CursesTerminal::CursesTerminal() = default;

CursesTerminal::~CursesTerminal() {
  Stop();
}

void CursesTerminal::Start(const GridView& screen) {
  if (started_) return;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  UseUtf8Locale();
  // Handlers go in first: curses then leaves SIGINT, SIGTSTP and SIGWINCH to us.
  session_.emplace();
  cursesScreen_ = newterm(nullptr, stdout, stdin);
  if (cursesScreen_ == nullptr) {
    session_.reset();
    const char* term = std::getenv("TERM");
    throw std::runtime_error("cannot use the terminal type \"" + std::string(term ? term : "") +
                             "\"");
  }
  screen_ = &screen;
  started_ = true;
  closing_ = false;
  inputGone_ = false;
  input_ = TimedKeyDecoder();
  resize_.Clear();

  // Keys are read as raw bytes and decoded here; nonl keeps Enter (CR) and Ctrl-Enter
  // (LF) apart.
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  set_escdelay(static_cast<int>(KeyDecoder::kEscapeDelay.count()));
  // Ctrl-S and Ctrl-Q are keys, not flow control.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }

  colourMode_ = ColourMode::None;
  if (!NoColourRequested() && has_colors() && start_color() == OK) {
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
      colourMode_ = ColourMode::Sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      colourMode_ = ColourMode::Eight;
    }
  }
  if (colourMode_ != ColourMode::None) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    const int foregrounds = colourMode_ == ColourMode::Sixteen ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        const short pair = PairNumber(bg * foregrounds + fg);
        if (pair != 0) init_pair(pair, CursesColour(fg), CursesColour(bg));
      }
    }
  }

  const std::string ss = TerminfoString("Ss");
  if (!ss.empty()) {
    underlineCursor_ = tiparm(ss.c_str(), 3);
    blockCursor_ = tiparm(ss.c_str(), 1);
    resetCursorShape_ = TerminfoString("Se");
  }
  session_->SetRestoreSequence(TerminfoString("sgr0") + TerminfoString("op") +
                               TerminfoString("cnorm") + resetCursorShape_ +
                               TerminfoString("rmcup"));
  session_->CaptureErrors(true);
  Resize();
}

void CursesTerminal::Stop() {
  if (!started_) return;
  if (suspended_) {
    suspended_ = false;
    session_->SetSuspended(false);
  } else {
    LeaveScreen();
  }
  delscreen(static_cast<SCREEN*>(cursesScreen_));
  cursesScreen_ = nullptr;
  session_.reset();
  started_ = false;
  screen_ = nullptr;
}

void CursesTerminal::LeaveScreen() {
  if (cursorShape_ && *cursorShape_ != CursorShape::Hidden) WriteOut(resetCursorShape_);
  cursorShape_.reset();
  endwin();
  session_->CaptureErrors(false);
}

std::string CursesTerminal::ReadKey() {
  if (!started_) return "";
  Present();
  if (!input_.HasKey()) Pump(std::chrono::steady_clock::now(), true);
  return input_.Next();
}

std::string CursesTerminal::WaitKey() {
  if (!started_) throw std::logic_error("WaitKey before the terminal was started");
  Present();
  Pump(std::nullopt, true);
  return input_.Next();
}

bool CursesTerminal::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  if (!started_ || suspended_ || closing_) return false;
  Pump(deadline, false);
  return true;
}

int CursesTerminal::EndingSignal() const {
  return TerminalSession::EndingSignal();
}

void CursesTerminal::Pump(std::optional<TimePoint> deadline, bool untilKey) {
  bool polled = false;
  for (;;) {
    // A resize in the wait brings the screen back at once (once the size has settled).
    if (HandleEvents()) Present();
    // Never out of a destructor that runs for another exception.
    if (!closing_ && std::uncaught_exceptions() == 0) {
      if (const int sig = TerminalSession::EndingSignal(); sig != 0) throw ProgramEnding{sig};
    }
    const TimePoint now = std::chrono::steady_clock::now();
    input_.Tick(now);
    if (untilKey && input_.HasKey()) return;
    if (polled && deadline && now >= *deadline) return;
    PollInput(now, Earliest({deadline, input_.Due(), resize_.Due()}));
    polled = true;
  }
}

void CursesTerminal::PollInput(TimePoint now, std::optional<TimePoint> until) {
  if (inputGone_) throw std::runtime_error("the terminal went away");
  timespec timeout{};
  if (until) {
    const auto left = std::max(std::chrono::nanoseconds(0),
                               std::chrono::ceil<std::chrono::nanoseconds>(*until - now));
    timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
  }
  std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {session_->WakeFd(), POLLIN, 0}}};
  const int ready = ppoll(fds.data(), fds.size(), until ? &timeout : nullptr, nullptr);
  if (ready < 0) {
    if (errno == EINTR) return;
    throw std::runtime_error(std::string("waiting for a key failed: ") + std::strerror(errno));
  }
  // The wake pipe is drained by HandleEvents, next round.
  if (fds[0].revents != 0) {
    std::array<char, 256> bytes;
    const ssize_t n = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      input_.Feed(std::string_view(bytes.data(), static_cast<std::size_t>(n)),
                  std::chrono::steady_clock::now());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      inputGone_ = true;
      throw std::runtime_error("the terminal went away");
    }
  }
}

bool CursesTerminal::HandleEvents() {
  if (!session_) return false;
  session_->DrainWake();
  if (session_->TakeStop() && !suspended_) {
    Suspend();
    session_->StopProcess();
    Resume();
  }
  if (suspended_) return false;
  const TimePoint now = std::chrono::steady_clock::now();
  if (session_->TakeResize()) resize_.Changed(now);
  if (!resize_.TakeDue(now)) return false;
  Resize();
  return true;
}

void CursesTerminal::Resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns;
  werase(stdscr);
  clearok(curscr, TRUE);
  sentValid_ = false;
  cursorShape_.reset();
  if (tooSmall_) {
    const std::string request = "Please make the terminal at least " +
                                std::to_string(kScreenColumns) + "x" + std::to_string(kScreenRows) +
                                " (it is " + std::to_string(COLS) + "x" + std::to_string(LINES) +
                                ")";
    mvwaddnstr(stdscr, 0, 0, request.c_str(), COLS);
    curs_set(0);
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void CursesTerminal::DrawCell(int index, const Cell& cell) {
  const int fg = cell.attribute & 0x0F;
  const int bg = (cell.attribute >> 4) & 0x07;
  attr_t attributes = (cell.attribute & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), L'\0'};
  switch (colourMode_) {
    case ColourMode::Sixteen:
      pair = PairNumber(bg * 16 + fg);
      break;
    case ColourMode::Eight:
      pair = PairNumber(bg * 8 + (fg & 7));
      if (fg & 8) attributes |= A_BOLD;
      break;
    case ColourMode::None:
      // The darker colour of the two is the text; text in the background colour is
      // not seen.
      if (bg != 0 && (fg & 7) < bg) attributes |= A_REVERSE;
      if (fg & 8) attributes |= A_BOLD;
      if (fg == bg) glyph[0] = L' ';
      break;
  }
  cchar_t shown{};
  setcchar(&shown, glyph, attributes, pair, nullptr);
  // Writes the one cell without moving on, so the bottom-right corner is no special case.
  mvwadd_wchnstr(stdscr, index / kScreenColumns, index % kScreenColumns, &shown, 1);
}

void CursesTerminal::Present() {
  if (!started_ || suspended_) return;
  HandleEvents();
  // While the window is still changing size, the redraw after it shows the screen.
  if (tooSmall_ || screen_ == nullptr || resize_.Pending()) return;
  bool changed = !sentValid_;
  const Grid& cells = screen_->Cells();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!sentValid_ || cells[i] != sent_[i]) {
      DrawCell(static_cast<int>(i), cells[i]);
      sent_[i] = cells[i];
      changed = true;
    }
  }
  sentValid_ = true;

  const int row = std::clamp(screen_->CursorRow(), 1, kScreenRows);
  const int column = std::clamp(screen_->CursorColumn(), 1, kScreenColumns);
  const CursorShape shape = screen_->Cursor();
  const bool shapeChanged = !cursorShape_ || *cursorShape_ != shape;
  if (!changed && !shapeChanged && row == cursorRow_ && column == cursorColumn_) return;
  wmove(stdscr, row - 1, column - 1);
  if (shapeChanged) curs_set(shape == CursorShape::Hidden ? 0 : 1);
  wnoutrefresh(stdscr);
  doupdate();
  if (shapeChanged && shape != CursorShape::Hidden) {
    WriteOut(shape == CursorShape::Underline ? underlineCursor_ : blockCursor_);
  }
  cursorRow_ = row;
  cursorColumn_ = column;
  cursorShape_ = shape;
}

void CursesTerminal::Bell() {
  if (started_ && !suspended_) {
    beep();
  } else {
    WriteOut("\a");
  }
}

bool CursesTerminal::IsColourAdapter() const {
  return started_ ? colourMode_ != ColourMode::None : !NoColourRequested();
}

void CursesTerminal::Suspend() {
  if (!started_ || suspended_) return;
  LeaveScreen();
  session_->SetSuspended(true);
  suspended_ = true;
}

void CursesTerminal::Resume() {
  if (!started_ || !suspended_) return;
  suspended_ = false;
  session_->SetSuspended(false);
  session_->CaptureErrors(true);
  // The other program may have left the window another size; this redraw covers the
  // size changes so far.
  session_->TakeResize();
  resize_.Clear();
  Resize();
  Present();
}

std::string CursesTerminal::TakeErrorOutput() {
  return session_ ? session_->TakeErrorOutput() : "";
}

}  // namespace pk
