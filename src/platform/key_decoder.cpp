#include "platform/key_decoder.h"

#include <array>
#include <cctype>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace pk {
namespace {

// Modifier bits of the xterm parameter (parameter - 1).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

// PC scan codes of a key alone and with Shift, Ctrl and Alt; 0 where the PC has none.
struct ScanCodes {
  int plain, shift, ctrl, alt;
};

constexpr ScanCodes kUp{72, 0, 141, 152};
constexpr ScanCodes kDown{80, 0, 145, 160};
constexpr ScanCodes kRight{77, 0, 116, 157};
constexpr ScanCodes kLeft{75, 0, 115, 155};
constexpr ScanCodes kHome{71, 0, 119, 151};
constexpr ScanCodes kEnd{79, 0, 117, 159};
constexpr ScanCodes kInsert{82, 0, 146, 162};
constexpr ScanCodes kDelete{83, 0, 147, 163};
constexpr ScanCodes kPgUp{73, 0, 132, 153};
constexpr ScanCodes kPgDn{81, 0, 118, 161};
constexpr ScanCodes kShiftTab{15, 15, 15, 15};
constexpr ScanCodes kNone{0, 0, 0, 0};

constexpr ScanCodes Function(int n) {
  if (n == 11) return {133, 135, 137, 139};
  if (n == 12) return {134, 136, 138, 140};
  return {58 + n, 83 + n, 93 + n, 103 + n};
}
// rxvt and the Linux console send Shift-F3..F10 as codes of their own.
constexpr ScanCodes ShiftFunction(int n) {
  return {83 + n, 83 + n, 83 + n, 83 + n};
}

// The "ESC [ n ~" codes.
constexpr ScanCodes TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kHome;  // 7: rxvt
    case 2:
      return kInsert;
    case 3:
      return kDelete;
    case 4:
    case 8:
      return kEnd;  // 8: rxvt
    case 5:
      return kPgUp;
    case 6:
      return kPgDn;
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
      return kNone;
  }
}

// Final letters shared by CSI and SS3 sequences.
constexpr ScanCodes LetterKey(char final) {
  switch (final) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'P':
      return Function(1);
    case 'Q':
      return Function(2);
    case 'R':
      return Function(3);
    case 'S':
      return Function(4);
    case 'Z':
      return kShiftTab;
    default:
      return kNone;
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

// PC scan codes of Alt + a key of the main block, by the key's unshifted character.
constexpr int AltScanCode(char c) {
  constexpr std::string_view kRowQ = "qwertyuiop[]";    // 16..27
  constexpr std::string_view kRowA = "asdfghjkl;'`";    // 30..41
  constexpr std::string_view kRowZ = "\\zxcvbnm,./";    // 43..53
  constexpr std::string_view kDigits = "1234567890-=";  // 120..131
  if (auto i = kRowQ.find(c); i != std::string_view::npos) return 16 + static_cast<int>(i);
  if (auto i = kRowA.find(c); i != std::string_view::npos) return 30 + static_cast<int>(i);
  if (auto i = kRowZ.find(c); i != std::string_view::npos) return 43 + static_cast<int>(i);
  if (auto i = kDigits.find(c); i != std::string_view::npos) return 120 + static_cast<int>(i);
  return 0;
}

std::string AltKey(char c) {
  const int scan = AltScanCode(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return scan ? key::Extended(scan) : "";
}

std::string Pick(const ScanCodes& codes, int mods) {
  int scan = codes.plain;
  if ((mods & (kAlt | kMeta)) && codes.alt) {
    scan = codes.alt;
  } else if ((mods & (kAlt | kMeta)) == 0 && (mods & kCtrl) && codes.ctrl) {
    scan = codes.ctrl;
  } else if (mods == kShift && codes.shift) {
    scan = codes.shift;
  }
  return scan ? key::Extended(scan) : "";
}

// A character key reported by code point with modifiers ("u" and "27;m;c~" forms).
std::string CharacterKey(long code, int mods) {
  const bool alt = mods & (kAlt | kMeta);
  const bool ctrl = mods & kCtrl;
  const bool shift = mods & kShift;
  switch (code) {
    case 13:
      return alt ? key::Extended(28) : ctrl ? key::kCtrlEnter : key::kEnter;
    case 8:
    case 127:
      return alt ? key::Extended(14) : ctrl ? key::kCtrlBackspace : key::kBackspace;
    case 9:
      return alt     ? key::Extended(165)
             : ctrl  ? key::Extended(148)
             : shift ? key::kShiftTab
                     : key::kTab;
    case 27:
      return key::kEsc;
    default:
      break;
  }
  if (code >= 0x20 && code < 0x7F) {
    const char c = static_cast<char>(code);
    if (alt) return AltKey(c);
    if (ctrl) return std::isalpha(static_cast<unsigned char>(c)) ? std::string(1, c & 0x1F) : "";
    if (shift)
      return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return std::string(1, c);
  }
  if (code >= 0x80 && code <= 0x10FFFF && !alt && !ctrl) {
    const std::uint8_t cp437 = UnicodeToCp437(static_cast<char32_t>(code));
    if (cp437 >= 0x80) return std::string(1, static_cast<char>(cp437));
  }
  return "";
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
      Emit(key::kEsc);
      break;
    case State::Csi:
      if (params_.empty()) Emit(AltKey('['));
      break;
    case State::Ss3:
      if (params_.empty()) Emit(AltKey('o'));
      break;
    default:
      break;  // half a sequence or character: dropped
  }
  Reset();
}

std::string KeyDecoder::Next() {
  if (keys_.empty()) return "";
  std::string code = std::move(keys_.front());
  keys_.pop_front();
  return code;
}

void KeyDecoder::Emit(std::string code) {
  if (!code.empty()) keys_.push_back(std::move(code));
}

void KeyDecoder::Reset() {
  state_ = State::Ground;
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
    Emit(std::string(1, static_cast<char>(byte)));
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    state_ = State::Utf8;
    continuationBytes_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    codePoint_ = byte & (byte >= 0xF0 ? 0x07 : byte >= 0xE0 ? 0x0F : 0x1F);
  }
  // Any other byte cannot start a character in UTF-8: dropped.
}

void KeyDecoder::Escape(std::uint8_t byte) {
  Reset();
  if (byte == '[') {
    state_ = State::Csi;
  } else if (byte == 'O') {
    state_ = State::Ss3;
  } else if (byte == 0x1B) {
    Emit(key::kEsc);
    state_ = State::Escape;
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
    if (state_ == State::Ss3 && params_.empty()) Emit(AltKey('o'));
    Reset();
    state_ = State::Escape;
    return;
  }
  if (byte < 0x20 || byte > 0x7E) {
    if (state_ == State::Ss3 && params_.empty()) Emit(AltKey('o'));
    Reset();
    Ground(byte);
    return;
  }
  if (state_ == State::LinuxFunction) {
    if (byte >= 'A' && byte <= 'E') Emit(key::F(byte - 'A' + 1));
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
  // Letter keys carry the modifier last: "ESC [ 1 ; 5 H", or alone: "ESC O 5 P".
  const int letterMods = Modifiers(p.size() >= 2 ? p[1] : first);

  if (state_ == State::Ss3) {
    if (const char c = KeypadCharacter(final); c && p.size() == 1 && first < 0) {
      Emit(std::string(1, c));
      return;
    }
    Emit(Pick(LetterKey(final), letterMods));
    return;
  }

  int mods = p.size() >= 2 ? Modifiers(p[1]) : 0;
  switch (final) {
    case '~':
    case '$':
    case '^':
    case '@':
      if (first == 27 && p.size() >= 3) {
        Emit(CharacterKey(p[2], mods));
        return;
      }
      if (final == '$') mods |= kShift;
      if (final == '^') mods |= kCtrl;
      if (final == '@') mods |= kCtrl | kShift;
      if (kind_ != TerminalKind::Other && (first == 23 || first == 24)) {
        // Shift-F1/F2 there; F11 and F12 send the same.
        Emit(Pick(Function(static_cast<int>(first - 22)), mods | kShift));
        return;
      }
      Emit(Pick(TildeKey(static_cast<int>(first < 0 || first > 99 ? 0 : first)), mods));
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
  if (code >= 0x80) Emit(std::string(1, static_cast<char>(code)));
  Reset();
}

}  // namespace pk
