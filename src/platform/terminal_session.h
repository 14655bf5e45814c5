#pragma once

#include <string>
#include <string_view>

namespace pk {

// The process side of having the terminal: signals, the emergency way back to the
// user's terminal, and standard error kept off the screen. One instance at a time.
//
// Fatal signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT, and the crashes) write the prepared
// restore sequence, put back the terminal modes saved at construction and the real
// standard error, then go on to the handler that was there before. Window size changes
// and Ctrl-Z only set flags and wake WakeFd(); the wait loop acts on them.
class TerminalSession {
 public:
  // Pre: the terminal is still in the user's modes; they are saved now.
  TerminalSession();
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
  // Stops the process as Ctrl-Z would; returns when it is continued.
  void StopProcess();

  // While another program has the terminal, Ctrl-C, Ctrl-\ and Ctrl-Z are for it: this
  // process ignores them (its children still get the default actions).
  void SetSuspended(bool suspended);

  // Sends file descriptor 2 into the capture (on) or back to the real standard error.
  void CaptureErrors(bool on);
  // Text written to standard error since the last call.
  std::string TakeErrorOutput();
};

}  // namespace pk
