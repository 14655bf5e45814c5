#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace pk {

// Terminals whose keys differ from xterm's where it matters here.
enum class TerminalKind { Other, Rxvt, LinuxConsole };

// The kind of terminal a TERM value names.
TerminalKind TerminalKindOf(std::string_view term);

// Turns the bytes a terminal sends into keys. Pure: bytes and "the wait for more bytes
// ran out" go in, keys come out; no I/O, no clock.
//
// Understood: plain and UTF-8 characters, CSI and SS3 sequences with xterm modifier
// parameters (1 + Shift 1 + Alt 2 + Ctrl 4, Meta counts as Alt), the "~" codes of
// xterm, rxvt and the Linux console (with rxvt's "$", "^" and "@" modifier finals),
// the "CSI code ; mod u" and "CSI 27 ; mod ; code ~" forms of extended keys, the
// Linux console's "ESC [ [ A".."E", ESC + printable as Alt, and the application keypad.
// Sequences that mean nothing here are swallowed whole.
//
// Where terminals cannot tell two keys apart, this one wins:
//  - 0x7F is Backspace; 0x08 (what Ctrl-Backspace and Ctrl-H send) is Ctrl-Backspace.
//  - 0x0A (Ctrl-J, what Ctrl-Enter sends) is Ctrl-Enter; 0x0D is Enter; 0x09 is Tab.
//  - ESC followed at once by a printable character is Alt + that character; a lone ESC
//    becomes Esc once the wait for more bytes ran out. ESC + 0x7F or 0x08 is
//    Alt-Backspace (whichever code Backspace sends), ESC + any other control byte is Esc
//    followed by that key.
//  - ESC before a complete key sequence is Alt + that key (rxvt's Alt-Up is
//    "ESC ESC [ A"); ESC ESC before anything else is two Escs (Alt-Esc is never reported).
//  - "ESC [" and "ESC O" with nothing after them are Alt-[ and Alt-O.
//  - "ESC [ 23 ~" and "ESC [ 24 ~" are F11 and F12, except on the terminals that send
//    Shift-F1/F2 that way (rxvt, the Linux console), where they are Shift-F1/F2.
//  - Keypad "+", "-" and the other keypad keys are the same as the main keys.
//  - Several modifiers at once: Alt beats Ctrl, Ctrl beats Shift; a modified key with
//    no PC code of its own (Shift-Home) is the plain key.
class KeyDecoder {
 public:
  // How long to wait for the rest of a sequence before calling Timeout().
  static constexpr std::chrono::milliseconds kEscapeDelay{25};

  explicit KeyDecoder(TerminalKind kind = TerminalKind::Other) : kind_(kind) {}

  void Feed(std::string_view bytes);
  void Feed(char byte);
  // The wait for more bytes ran out: finishes or drops the sequence in progress.
  void Timeout();

  // True while a sequence is incomplete: the caller waits kEscapeDelay for more bytes.
  bool Waiting() const { return state_ != State::Ground; }
  bool HasKey() const { return !keys_.empty(); }
  // The next decoded key, or no key when there is none.
  Key Next();

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, Utf8 };

  void Ground(std::uint8_t byte);
  void Escape(std::uint8_t byte);
  void Sequence(std::uint8_t byte);
  void Utf8(std::uint8_t byte);
  void FinishSequence(char final);
  void Emit(Key pressed);
  // A bare "ESC [" or "ESC O" that no sequence followed: Alt + its introducer.
  void EmitBarePrefix(char introducer);
  void EmitBareSs3();
  void Reset();

  TerminalKind kind_;
  State state_ = State::Ground;
  std::string params_;      // parameter and intermediate bytes of the sequence in progress
  bool altPrefix_ = false;  // an ESC came before this sequence's own ESC
  bool overlong_ = false;
  char32_t codePoint_ = 0;
  int continuationBytes_ = 0;
  std::deque<Key> keys_;
};

}  // namespace pk
