#include "platform/curses_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/glyph_set.h"
#include "platform/program_ending.h"
#include "platform/size_notice.h"
#include "platform/write_all.h"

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

bool NoColourRequested() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

// The screen's characters are written in the locale's character set (glyph_set.h).
void FollowLocale() {
  std::setlocale(LC_ALL, "");
}

// A terminfo string without its "$<n>" padding (written raw, not through tputs).
std::string WithoutPadding(const char* value) {
  std::string text;
  if (value == nullptr) return text;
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

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr marks a name that is no string capability with (char*)-1.
  if (value == reinterpret_cast<const char*>(-1)) return "";  // NOLINT(performance-no-int-to-ptr)
  return WithoutPadding(value);
}

bool TerminfoFlag(const char* name) {
  return tigetflag(name) > 0;
}

// A parameterised terminfo string filled in; "" when the terminal has none.
std::string Filled(const std::string& capability, int first, int second = 0) {
  if (capability.empty()) return "";
  return WithoutPadding(tiparm(capability.c_str(), first, second));
}

// Alt sends ESC and the key (xterm's metaSendsEscape and altSendsEscape, saved first),
// and modified keys that would look unmodified arrive as "CSI 27 ; mod ; key ~"
// (modifyOtherKeys 1; 2 would take Ctrl-C away from the interrupt).
constexpr std::string_view kKeyModesOn = "\x1b[?1036;1039s\x1b[?1036;1039h\x1b[>4;1m";
// The terminal's own settings back.
constexpr std::string_view kKeyModesOff = "\x1b[>4m\x1b[?1036;1039r";

// No-colour-video bits of attributes that cannot go with colours.
constexpr int kNoColourReverse = 4;
constexpr int kNoColourBlink = 8;
constexpr int kNoColourBold = 32;

void ReadColourCodes(TerminalCodes& codes) {
  const std::string setaf = TerminfoString("setaf");
  const std::string setab = TerminfoString("setab");
  // The old setf/setb count in the PC's order.
  const std::string setf = TerminfoString("setf");
  const std::string setb = TerminfoString("setb");
  for (int pc = 0; pc < 16; ++pc) {
    codes.foreground[static_cast<std::size_t>(pc)] =
        setaf.empty() ? Filled(setf, pc) : Filled(setaf, CursesColour(pc));
  }
  for (int pc = 0; pc < 8; ++pc) {
    codes.background[static_cast<std::size_t>(pc)] =
        setab.empty() ? Filled(setb, pc) : Filled(setab, CursesColour(pc));
  }
}

std::string TermName() {
  const char* term = std::getenv("TERM");
  return term != nullptr ? term : "";
}

TerminalCodes ReadTerminalCodes(ColourMode colours) {
  TerminalCodes codes;
  codes.colours = colours;
  if (colours != ColourMode::None) ReadColourCodes(codes);
  codes.plain = TerminfoString("sgr0");
  codes.bold = TerminfoString("bold");
  codes.blink = TerminfoString("blink");
  codes.reverse = TerminfoString("rev");
  const int noColourVideo = tigetnum("ncv");
  if (colours != ColourMode::None && noColourVideo > 0) {
    if (noColourVideo & kNoColourBold) codes.bold.clear();
    if (noColourVideo & kNoColourBlink) codes.blink.clear();
    if (noColourVideo & kNoColourReverse) codes.reverse.clear();
  }
  codes.hideCursor = TerminfoString("civis");
  codes.showCursor = TerminfoString("cnorm");
  if (const std::string ss = TerminfoString("Ss"); !ss.empty()) {
    codes.underlineCursor = Filled(ss, 3);
    codes.blockCursor = Filled(ss, 1);
  }
  codes.moveTo = [cup = TerminfoString("cup")](int row, int column) {
    return Filled(cup, row, column);
  };
  if (std::string vpa = TerminfoString("vpa"); !vpa.empty()) {
    codes.moveToRow = [vpa](int row) { return Filled(vpa, row); };
  }
  if (std::string hpa = TerminfoString("hpa"); !hpa.empty()) {
    codes.moveToColumn = [hpa](int column) { return Filled(hpa, column); };
  }
  if (std::string cuf = TerminfoString("cuf"); !cuf.empty()) {
    codes.moveRight = [cuf](int count) { return Filled(cuf, count); };
  }
  if (std::string ech = TerminfoString("ech"); !ech.empty()) {
    codes.eraseCharacters = [ech](int count) { return Filled(ech, count); };
  }
  if (std::string rep = TerminfoString("rep"); !rep.empty()) {
    // The character comes first and is written by the caller, in UTF-8 where it is
    // more than one byte.
    codes.repeatLast = [rep](int count) {
      std::string text = Filled(rep, 'x', count + 1);
      return text.starts_with('x') ? text.substr(1) : "";
    };
  }
  codes.eraseLine = TerminfoString("el");
  codes.eraseBelow = TerminfoString("ed");
  codes.erasesInColour = TerminfoFlag("bce");
  codes.lastCellScrolls = TerminfoFlag("am") && !TerminfoFlag("xenl");
  codes.wrapsToNextRow = TerminfoFlag("am") && TerminfoFlag("xenl");
  codes.marginsOff = TerminfoString("rmam");
  codes.marginsOn = TerminfoString("smam");
  const std::string acsc = TerminfoString("acsc");
  const std::string smacs = TerminfoString("smacs");
  const std::string rmacs = TerminfoString("rmacs");
  codes.glyphs = GlyphsForLocale(
      {acsc, smacs, rmacs},
      LineSetWorksInUtf8(TermName(), tigetnum("U8"), std::getenv("NCURSES_NO_UTF8_ACS")));
  return codes;
}

// A write that fails here shows up as the terminal gone at the next read.
void WriteOut(std::string_view bytes) {
  WriteAll(STDOUT_FILENO, bytes);
}

// Keys are read as raw bytes and decoded here; nonl keeps Enter (CR) and Ctrl-Enter (LF)
// apart, and Ctrl-S and Ctrl-Q are keys, not flow control. The suspend character
// (Ctrl-Z) is read as a byte too: the program stops itself once the terminal is given
// back, so that nothing (the shell's "Stopped" line) lands on the full screen. Returns
// that character, or none when the terminal has none.
std::optional<char> SetInputModes() {
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  // Curses only clears the window; the grid and the cursor are written by the ScreenWriter.
  leaveok(stdscr, TRUE);
  set_escdelay(static_cast<int>(KeyDecoder::kEscapeDelay.count()));
  std::optional<char> suspendCharacter;
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    if (modes.c_cc[VSUSP] != _POSIX_VDISABLE) {
      suspendCharacter = static_cast<char>(modes.c_cc[VSUSP]);
      modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  return suspendCharacter;
}

// Colours as far as the terminal has them, unless NO_COLOR asks for none.
ColourMode StartColours() {
  ColourMode mode = ColourMode::None;
  if (!NoColourRequested() && has_colors() && start_color() == OK) {
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
      mode = ColourMode::Sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      mode = ColourMode::Eight;
    }
  }
  // Light grey on black, the program's usual colours, is what curses clears with.
  if (mode != ColourMode::None) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  return mode;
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
  FollowLocale();
  // Handlers go in first: curses then leaves SIGINT, SIGTSTP and SIGWINCH to us.
  session_.emplace();
  const std::string term = TermName();
  const TerminalKind kind = TerminalKindOf(term);
  OpenCurses(term, kind);
  screen_ = &screen;
  started_ = true;
  closing_ = false;
  inputGone_ = false;
  input_ = TimedKeyDecoder(kind);
  resize_.Clear();

  suspendCharacter_ = SetInputModes();
  colourMode_ = StartColours();
  SetUpWriter(term);
  session_->CaptureErrors(true);
  Resize();
}

void CursesTerminal::OpenCurses(const std::string& term, TerminalKind kind) {
  // The Linux console sends Alt as ESC already and knows none of these modes.
  keyModes_ = kind != TerminalKind::LinuxConsole;
  if (keyModes_) {
    session_->SetRestoreSequence(kKeyModesOff);
    WriteOut(kKeyModesOn);
  }
  cursesScreen_ = newterm(nullptr, stdout, stdin);
  if (cursesScreen_ == nullptr) {
    if (keyModes_) WriteOut(kKeyModesOff);
    session_.reset();
    throw std::runtime_error("cannot use the terminal type \"" + term + "\"");
  }
}

void CursesTerminal::SetUpWriter(const std::string& term) {
  TerminalCodes codes = ReadTerminalCodes(colourMode_);
  if (codes.moveTo(0, 0).empty()) {
    Stop();
    throw std::runtime_error("the terminal type \"" + term + "\" cannot move the cursor");
  }
  showCursor_ = codes.showCursor;
  hideCursor_ = codes.hideCursor;
  resetCursorShape_ = codes.underlineCursor.empty() ? "" : TerminfoString("Se");
  const std::string lineSetOff = codes.glyphs.exitLineSet;
  writer_ = ScreenWriter(std::move(codes));
  alternateScreen_ = !TerminfoString("smcup").empty() && !TerminfoString("rmcup").empty();
  session_->SetRestoreSequence(lineSetOff + TerminfoString("sgr0") + TerminfoString("op") +
                               showCursor_ + resetCursorShape_ + TerminfoString("rmcup") +
                               std::string(keyModes_ ? kKeyModesOff : ""));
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
  const JobControlShield shield;
  // Curses ends from the plain attributes it expects, with a cursor it never hid.
  const bool shaped = writer_.CursorShaped();
  WriteOut(writer_.Release() + showCursor_ + (shaped ? resetCursorShape_ : ""));
  // Where the cursor is, curses does not know: it moves to the last line in full
  // (through stdio).
  mvcur(-1, -1, LINES - 1, 0);
  std::fflush(stdout);
  endwin();
  if (keyModes_) WriteOut(kKeyModesOff);
  session_->CaptureErrors(false);
}

Key CursesTerminal::ReadKey() {
  if (!started_) return key::kNone;
  Present();
  if (tooSmall_) DropKeys();
  if (!input_.HasKey()) Pump(std::chrono::steady_clock::now(), true);
  return input_.Next();
}

Key CursesTerminal::WaitKey() {
  if (!started_) throw std::logic_error("WaitKey before the terminal was started");
  Present();
  Pump(std::nullopt, true);
  return input_.Next();
}

void CursesTerminal::DropKeys() {
  while (input_.HasKey()) input_.Next();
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
    // Keys typed while the size notice hides the screen would act unseen.
    if (tooSmall_) DropKeys();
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
    const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
    timeout.tv_sec = seconds.count();
    timeout.tv_nsec = (left - seconds).count();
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
      std::string_view read(bytes.data(), static_cast<std::size_t>(n));
      // What the terminal would have done with the suspend character, done here.
      while (suspendCharacter_) {
        const std::size_t at = read.find(*suspendCharacter_);
        if (at == std::string_view::npos) break;
        input_.Feed(read.substr(0, at), std::chrono::steady_clock::now());
        read.remove_prefix(at + 1);
        stopTyped_ = true;
      }
      input_.Feed(read, std::chrono::steady_clock::now());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      inputGone_ = true;
      throw std::runtime_error("the terminal went away");
    }
  }
}

bool CursesTerminal::HandleEvents() {
  if (!session_) return false;
  session_->DrainWake();
  const bool typed = std::exchange(stopTyped_, false);
  const bool signalled = session_->TakeStop();
  if ((typed || signalled) && !suspended_) {
    Suspend();
    if (beforeStop_) beforeStop_();
    session_->StopProcess(typed);
    Resume();
  }
  if (suspended_) return false;
  const TimePoint now = std::chrono::steady_clock::now();
  if (session_->TakeResize()) resize_.Changed(now);
  if (!resize_.TakeDue(now)) return false;
  Resize();
  return true;
}

void CursesTerminal::Resize(bool afterSuspend) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  const bool noticeShown = tooSmall_;
  tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns;
  // The grid is drawn in full at the next Present. Curses clears what lies beyond it
  // (painting it where clearing takes no colour, 2,000 blanks on a window of the grid's
  // size), or the size notice's window.
  WriteOut(writer_.Release());
  // At the grid's size the next Present covers every cell; a size notice on the screen,
  // or curses' own state after a suspension, still needs curses' update.
  const bool gridSize = LINES == kScreenRows && COLS == kScreenColumns;
  if (!afterSuspend && !noticeShown && !tooSmall_ && gridSize) return;
  werase(stdscr);
  if (tooSmall_) {
    const std::vector<std::string> lines = SizeNotice(kScreenColumns, kScreenRows, COLS, LINES);
    for (std::size_t row = 0; row < lines.size(); ++row) {
      mvwaddnstr(stdscr, static_cast<int>(row), 0, lines[row].c_str(), COLS);
    }
  }
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  if (tooSmall_) WriteOut(hideCursor_);
}

void CursesTerminal::Present() {
  if (!started_ || suspended_) return;
  HandleEvents();
  // While the window is still changing size, the redraw after it shows the screen.
  if (tooSmall_ || screen_ == nullptr || resize_.Pending()) return;
  const int row = std::clamp(screen_->CursorRow(), 1, kScreenRows);
  const int column = std::clamp(screen_->CursorColumn(), 1, kScreenColumns);
  WriteOut(writer_.Update(screen_->Cells(), row - 1, column - 1, screen_->Cursor()));
}

void CursesTerminal::PresentLastScreen() {
  if (!alternateScreen_) Present();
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
  const JobControlShield shield;
  suspended_ = false;
  session_->SetSuspended(false);
  session_->CaptureErrors(true);
  if (keyModes_) WriteOut(kKeyModesOn);
  // The other program may have left the window another size; this redraw covers the
  // size changes so far.
  session_->TakeResize();
  resize_.Clear();
  Resize(true);
  Present();
}

std::string CursesTerminal::TakeErrorOutput() {
  return session_ ? session_->TakeErrorOutput() : "";
}

}  // namespace pk
