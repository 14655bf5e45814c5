#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace pk {

// The process side of having the terminal: signals, the emergency way back to the
// user's terminal, and standard error kept off the screen. One instance at a time.
//
// Ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) only note the signal and wake
// WakeFd(): the wait loop then ends the program through its normal path (notes off, port
// closed, terminal given back), and the program dies of the signal afterwards
// (EndBySignal). SIGQUIT counts as one of them, so that Ctrl-\ leaves no note sounding
// either; it still ends with its own status (and a core dump where those are kept).
// The safety net: a second ending signal before the program is gone, or the first one
// left unserved for the grace time (a program stuck outside any wait), ends the program
// at once as a fatal signal does.
//
// Fatal signals (the crashes, and an ending signal as above) write the prepared restore
// sequence, put back the terminal modes saved at construction and the real standard
// error, then go on to the handler that was there before (the ending signals: the
// default action). Window size changes and Ctrl-Z only set flags and wake WakeFd(); the
// wait loop acts on them.
class TerminalSession {
 public:
  // How long an ending signal may stay unserved before the program ends at once.
  static constexpr std::chrono::seconds kEndingGrace{5};

  // Pre: the terminal is still in the user's modes; they are saved now. `endingGrace`
  // (whole seconds, at least 1) is for tests.
  explicit TerminalSession(std::chrono::seconds endingGrace = kEndingGrace);
  // Puts the handlers and standard error back; captured text that nobody took is
  // written to the real standard error.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // The bytes that leave the full-screen mode; written by a fatal signal or a
  // terminate(). Empty: only the modes are put back.
  void SetRestoreSequence(std::string_view bytes);
  // Puts the saved terminal modes and standard error back and writes the restore
  // sequence, once; safe inside a signal handler.
  static void EmergencyRestore();

  // Readable when a flag below was set; Drain after waking.
  int WakeFd() const;
  void DrainWake();
  // The window changed size, or the program went on after being stopped: redraw.
  bool TakeResize();
  // Ctrl-Z was typed.
  bool TakeStop();
  // The ending signal that came (SIGINT, SIGTERM, SIGHUP or SIGQUIT), or 0. Stays set
  // after the session ends, until the next session starts.
  static int EndingSignal();
  // Stops the process as Ctrl-Z would; returns when it is continued in the foreground
  // (continued in the background, it stops once more). `withGroup`: its whole process
  // group stops with it, as the terminal's own Ctrl-Z would have stopped it (a script
  // that started the program included); then the shell sees the job stop only after the
  // terminal was given back.
  void StopProcess(bool withGroup);

  // While another program has the terminal, Ctrl-C, Ctrl-\ and Ctrl-Z are for it: this
  // process ignores them (its children still get the default actions).
  void SetSuspended(bool suspended);
  // The program that has the terminal now (0: none). SIGTERM and SIGHUP are passed on to
  // it, so that it ends and the wait for it returns; the program ends after it.
  static void SetChild(pid_t child);

  // Sends file descriptor 2 into the capture (on) or back to the real standard error.
  void CaptureErrors(bool on);
  // Text written to standard error since the last call.
  std::string TakeErrorOutput();
};

// While one lives, SIGTTOU is blocked: terminal modes set from the background (the
// shell took the terminal back when the script that started the program stopped) are
// set, not stopped in the middle.
class JobControlShield {
 public:
  JobControlShield();
  ~JobControlShield();
  JobControlShield(const JobControlShield&) = delete;
  JobControlShield& operator=(const JobControlShield&) = delete;

 private:
  sigset_t old_;
};

// Ends the process by `sig` with its default action, so that the parent sees the death
// by that signal (or, where it cannot be raised, exit status 128 + sig). For after the
// program has ended through its normal path and the terminal session is gone.
[[noreturn]] void EndBySignal(int sig);

}  // namespace pk
