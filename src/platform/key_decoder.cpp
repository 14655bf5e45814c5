#include "platform/key_decoder.h"

#include <array>
#include <cctype>
#include <vector>

#include "base/text.h"
#include "platform/cp437.h"
#include "platform/keys.h"

namespace pk {
namespace {

// Modifier bits of the xterm parameter (parameter - 1).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

// A key alone and with Shift, Ctrl and Alt; no key where the PC has none.
struct KeyForms {
  Key plain, shift, ctrl, alt;
};

constexpr KeyForms kUpForms{key::kUp, {}, key::kCtrlUp, key::kAltUp};
constexpr KeyForms kDownForms{key::kDown, {}, key::kCtrlDown, key::kAltDown};
constexpr KeyForms kRightForms{key::kRight, {}, key::kCtrlRight, key::kAltRight};
constexpr KeyForms kLeftForms{key::kLeft, {}, key::kCtrlLeft, key::kAltLeft};
constexpr KeyForms kHomeForms{key::kHome, {}, key::kCtrlHome, key::kAltHome};
constexpr KeyForms kEndForms{key::kEnd, {}, key::kCtrlEnd, key::kAltEnd};
constexpr KeyForms kInsertForms{key::kInsert, {}, key::kCtrlInsert, key::kAltInsert};
constexpr KeyForms kDeleteForms{key::kDelete, {}, key::kCtrlDelete, key::kAltDelete};
constexpr KeyForms kPgUpForms{key::kPgUp, {}, key::kCtrlPgUp, key::kAltPgUp};
constexpr KeyForms kPgDnForms{key::kPgDn, {}, key::kCtrlPgDn, key::kAltPgDn};
constexpr KeyForms kShiftTabForms{key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kShiftTab};
constexpr KeyForms kNoForms{};

constexpr KeyForms Function(int n) {
  return {key::F(n), key::ShiftF(n), key::CtrlF(n), key::AltF(n)};
}
// rxvt and the Linux console send Shift-F3..F10 as codes of their own.
constexpr KeyForms ShiftFunction(int n) {
  return {key::ShiftF(n), key::ShiftF(n), key::ShiftF(n), key::ShiftF(n)};
}

// The "ESC [ n ~" codes.
constexpr KeyForms TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kHomeForms;  // 7: rxvt
    case 2:
      return kInsertForms;
    case 3:
      return kDeleteForms;
    case 4:
    case 8:
      return kEndForms;  // 8: rxvt
    case 5:
      return kPgUpForms;
    case 6:
      return kPgDnForms;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Function(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Function(n - 11);
    case 23:
    case 24:
      return Function(n - 12);
    case 25:
    case 26:
      return ShiftFunction(n - 22);
    case 28:
    case 29:
      return ShiftFunction(n - 23);
    case 31:
    case 32:
    case 33:
    case 34:
      return ShiftFunction(n - 24);
    default:
      return kNoForms;
  }
}

// Final letters shared by CSI and SS3 sequences.
constexpr KeyForms LetterKey(char final) {
  switch (final) {
    case 'A':
      return kUpForms;
    case 'B':
      return kDownForms;
    case 'C':
      return kRightForms;
    case 'D':
      return kLeftForms;
    case 'H':
      return kHomeForms;
    case 'F':
      return kEndForms;
    case 'P':
      return Function(1);
    case 'Q':
      return Function(2);
    case 'R':
      return Function(3);
    case 'S':
      return Function(4);
    case 'Z':
      return kShiftTabForms;
    default:
      return kNoForms;
  }
}

// What the application keypad sends after "ESC O"; 0 when the letter is no keypad key.
constexpr char KeypadCharacter(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
  switch (final) {
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    case 'M':
      return '\r';
    default:
      return 0;
  }
}

Key AltKey(char c) {
  return key::Alt(LowerAscii(c));
}

Key Pick(const KeyForms& forms, int mods) {
  if ((mods & (kAlt | kMeta)) && forms.alt) return forms.alt;
  if ((mods & (kAlt | kMeta)) == 0 && (mods & kCtrl) && forms.ctrl) return forms.ctrl;
  if (mods == kShift && forms.shift) return forms.shift;
  return forms.plain;
}

// Enter, Backspace, Tab and Esc with the modifiers held; no key for other codes.
Key ControlCharacterKey(long code, bool alt, bool ctrl, bool shift) {
  switch (code) {
    case 13:
      return alt ? key::kAltEnter : ctrl ? key::kCtrlEnter : key::kEnter;
    case 8:
    case 127:
      return alt ? key::kAltBackspace : ctrl ? key::kCtrlBackspace : key::kBackspace;
    case 9:
      return alt ? key::kAltTab : ctrl ? key::kCtrlTab : shift ? key::kShiftTab : key::kTab;
    case 27:
      return key::kEsc;
    default:
      return key::kNone;
  }
}

// A printable ASCII character with the modifiers held.
Key PrintableKey(char c, bool alt, bool ctrl, bool shift) {
  if (alt) return AltKey(c);
  if (ctrl) {
    return std::isalpha(static_cast<unsigned char>(c)) ? key::Typed(static_cast<char>(c & 0x1F))
                                                       : key::kNone;
  }
  if (shift) return key::Typed(UpperAscii(c));
  return key::Typed(c);
}

// A character key reported by code point with modifiers ("u" and "27;m;c~" forms).
Key CharacterKey(long code, int mods) {
  const bool alt = mods & (kAlt | kMeta);
  const bool ctrl = mods & kCtrl;
  const bool shift = mods & kShift;
  if (const Key control = ControlCharacterKey(code, alt, ctrl, shift)) return control;
  if (code >= 0x20 && code < 0x7F) return PrintableKey(static_cast<char>(code), alt, ctrl, shift);
  if (code >= 0x80 && code <= 0x10FFFF && !alt && !ctrl) {
    const std::uint8_t cp437 = UnicodeToCp437(static_cast<char32_t>(code));
    if (cp437 >= 0x80) return key::Typed(static_cast<char>(cp437));
  }
  return key::kNone;
}

// Parameters split at ";", each cut at its first ":" (sub-parameters are not used);
// -1 for an empty one.
std::vector<long> Parameters(std::string_view text) {
  std::vector<long> values;
  long value = -1;
  bool sub = false;
  for (char c : text) {
    if (c == ';') {
      values.push_back(value);
      value = -1;
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (!sub && c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 0x10FFFF) value = 0x110000;
    }
  }
  values.push_back(value);
  return values;
}

int Modifiers(long parameter) {
  return parameter >= 2 && parameter <= 256 ? static_cast<int>(parameter - 1) : 0;
}

bool IsPrivate(std::string_view params) {
  return !params.empty() && params[0] >= '<' && params[0] <= '?';
}

bool HasIntermediate(std::string_view params) {
  for (char c : params) {
    if (c >= 0x20 && c <= 0x2F) return true;
  }
  return false;
}

constexpr std::size_t kMaxParams = 32;

// The key of "ESC [ n ~" and of rxvt's "$", "^" and "@" endings (Shift, Ctrl, both);
// p holds n first, mods the modifiers sent with it.
Key TildeSequenceKey(char final, const std::vector<long>& p, int mods, TerminalKind kind) {
  const long first = p[0];
  if (first == 27 && p.size() >= 3) return CharacterKey(p[2], mods);
  if (final == '$') mods |= kShift;
  if (final == '^') mods |= kCtrl;
  if (final == '@') mods |= kCtrl | kShift;
  if (kind != TerminalKind::Other && (first == 23 || first == 24)) {
    // Shift-F1/F2 there; F11 and F12 send the same.
    return Pick(Function(static_cast<int>(first - 22)), mods | kShift);
  }
  return Pick(TildeKey(static_cast<int>(first < 0 || first > 99 ? 0 : first)), mods);
}

}  // namespace

TerminalKind TerminalKindOf(std::string_view term) {
  if (term.starts_with("rxvt")) return TerminalKind::Rxvt;
  if (term.starts_with("linux")) return TerminalKind::LinuxConsole;
  return TerminalKind::Other;
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (char byte : bytes) Feed(byte);
}

void KeyDecoder::Feed(char byte) {
  const auto b = static_cast<std::uint8_t>(byte);
  switch (state_) {
    case State::Ground:
      Ground(b);
      break;
    case State::Escape:
      Escape(b);
      break;
    case State::Csi:
    case State::Ss3:
    case State::LinuxFunction:
      Sequence(b);
      break;
    case State::Utf8:
      Utf8(b);
      break;
  }
}

void KeyDecoder::Timeout() {
  switch (state_) {
    case State::Escape:
      if (altPrefix_) Emit(key::kEsc);
      Emit(key::kEsc);
      break;
    case State::Csi:
      if (params_.empty()) EmitBarePrefix('[');
      break;
    case State::Ss3:
      EmitBareSs3();
      break;
    default:
      break;  // half a sequence or character: dropped
  }
  Reset();
}

Key KeyDecoder::Next() {
  if (keys_.empty()) return key::kNone;
  const Key next = keys_.front();
  keys_.pop_front();
  return next;
}

void KeyDecoder::Emit(Key pressed) {
  if (pressed) keys_.push_back(pressed);
}

void KeyDecoder::EmitBarePrefix(char introducer) {
  if (altPrefix_) Emit(key::kEsc);
  Emit(AltKey(introducer));
}

void KeyDecoder::EmitBareSs3() {
  if (state_ == State::Ss3 && params_.empty()) EmitBarePrefix('o');
}

void KeyDecoder::Reset() {
  state_ = State::Ground;
  altPrefix_ = false;
  params_.clear();
  overlong_ = false;
  continuationBytes_ = 0;
  codePoint_ = 0;
}

void KeyDecoder::Ground(std::uint8_t byte) {
  if (byte == 0x1B) {
    state_ = State::Escape;
  } else if (byte == 0x7F) {
    Emit(key::kBackspace);
  } else if (byte == 0x08) {
    Emit(key::kCtrlBackspace);
  } else if (byte == 0) {
    // Ctrl-Space / Ctrl-@: no key of its own.
  } else if (byte < 0x80) {
    Emit(key::Typed(static_cast<char>(byte)));
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    state_ = State::Utf8;
    continuationBytes_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    codePoint_ = byte & (byte >= 0xF0 ? 0x07 : byte >= 0xE0 ? 0x0F : 0x1F);
  }
  // Any other byte cannot start a character in UTF-8: dropped.
}

void KeyDecoder::Escape(std::uint8_t byte) {
  const bool altPrefix = altPrefix_;
  Reset();
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::Csi : State::Ss3;
    altPrefix_ = altPrefix;
    return;
  }
  // Only a sequence takes the first of two ESCs as its Alt.
  if (altPrefix) Emit(key::kEsc);
  if (byte == 0x1B) {
    // The ESC that came before it was a plain Esc when this one is the prefix.
    state_ = State::Escape;
    altPrefix_ = true;
  } else if (byte == 0x7F || byte == 0x08) {
    Emit(key::kAltBackspace);
  } else if (byte >= 0x20 && byte < 0x7F) {
    Emit(AltKey(static_cast<char>(byte)));
  } else {
    Emit(key::kEsc);
    Ground(byte);
  }
}

void KeyDecoder::Sequence(std::uint8_t byte) {
  if (byte == 0x1B) {
    // A new sequence starts: the unfinished one is dropped, except a bare "ESC O",
    // which was Alt-O.
    EmitBareSs3();
    Reset();
    state_ = State::Escape;
    return;
  }
  if (byte < 0x20 || byte > 0x7E) {
    EmitBareSs3();
    Reset();
    Ground(byte);
    return;
  }
  if (state_ == State::LinuxFunction) {
    if (byte >= 'A' && byte <= 'E') Emit(Pick(Function(byte - 'A' + 1), altPrefix_ ? kAlt : 0));
    Reset();
    return;
  }
  if (state_ == State::Csi && byte == '[' && params_.empty()) {
    state_ = State::LinuxFunction;
    return;
  }
  const bool rxvtShiftFinal = byte == '$' && state_ == State::Csi && !params_.empty() &&
                              !IsPrivate(params_) && !HasIntermediate(params_);
  if (byte >= 0x40 || rxvtShiftFinal || (state_ == State::Ss3 && byte == ' ')) {
    FinishSequence(static_cast<char>(byte));
    Reset();
    return;
  }
  if (params_.size() < kMaxParams) {
    params_.push_back(static_cast<char>(byte));
  } else {
    overlong_ = true;
  }
}

void KeyDecoder::FinishSequence(char final) {
  if (overlong_ || IsPrivate(params_) || HasIntermediate(params_)) return;
  const std::vector<long> p = Parameters(params_);
  const long first = p[0];
  // rxvt and the Linux console send Alt with a key as ESC before the key's sequence.
  const int prefixMods = altPrefix_ ? kAlt : 0;
  // Letter keys carry the modifier last: "ESC [ 1 ; 5 H", or alone: "ESC O 5 P".
  const int letterMods = Modifiers(p.size() >= 2 ? p[1] : first) | prefixMods;

  if (state_ == State::Ss3) {
    if (const char c = KeypadCharacter(final); c && p.size() == 1 && first < 0) {
      Emit(altPrefix_ ? AltKey(c) : key::Typed(c));
      return;
    }
    Emit(Pick(LetterKey(final), letterMods));
    return;
  }

  int mods = (p.size() >= 2 ? Modifiers(p[1]) : 0) | prefixMods;
  switch (final) {
    case '~':
    case '$':
    case '^':
    case '@':
      Emit(TildeSequenceKey(final, p, mods, kind_));
      return;
    case 'u':
      Emit(CharacterKey(first, mods));
      return;
    default:
      Emit(Pick(LetterKey(final), letterMods));
      return;
  }
}

void KeyDecoder::Utf8(std::uint8_t byte) {
  if (byte < 0x80 || byte > 0xBF) {
    Reset();
    Feed(static_cast<char>(byte));
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--continuationBytes_ > 0) return;
  // Only characters above ASCII: the code page's glyphs for 1-31 and 127 would turn
  // into control keys.
  const std::uint8_t code = UnicodeToCp437(codePoint_);
  if (code >= 0x80) Emit(key::Typed(static_cast<char>(code)));
  Reset();
}

}  // namespace pk
