#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "support/key_printer.h"

namespace pk {
namespace {

using namespace std::string_literals;

std::string Visible(const std::string& bytes) {
  std::string out;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == 0x1B) {
      out += "ESC ";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X> ", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
      out += ' ';
    }
  }
  return out;
}

std::vector<Key> Drain(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.Next());
  return keys;
}

using key::Typed;

struct Case {
  std::string bytes;
  std::vector<Key> keys;
  // The keys only come once the wait for more bytes ran out (a lone ESC, "ESC O").
  bool needsTimeout = false;
};

// Feeds the bytes; complete sequences must give their keys at once, incomplete ones
// after the timeout; nothing may be left waiting.
void Check(const std::vector<Case>& cases, TerminalKind kind = TerminalKind::Other) {
  for (const auto& c : cases) {
    KeyDecoder decoder(kind);
    decoder.Feed(c.bytes);
    const auto before = Drain(decoder);
    decoder.Timeout();
    auto after = before;
    for (auto& k : Drain(decoder)) after.push_back(k);
    EXPECT_EQ(c.needsTimeout ? after : before, c.keys) << Visible(c.bytes);
    if (!c.needsTimeout) {
      EXPECT_EQ(after, c.keys) << Visible(c.bytes);
    }
    EXPECT_FALSE(decoder.Waiting()) << Visible(c.bytes);
  }
}

TEST(KeyDecoder, PlainAndControlCharacters) {
  Check({
      {"a", {Typed('a')}},
      {"Zy1+-", {Typed('Z'), Typed('y'), Typed('1'), Typed('+'), Typed('-')}},
      {"\r", {key::kEnter}},
      {"\n", {key::kCtrlEnter}},
      {"\t", {key::kTab}},
      {"\x7f", {key::kBackspace}},
      {"\b", {key::kCtrlBackspace}},
      {"\x07\x01", {key::kCtrlG, key::kCtrlA}},
      {"\0"s, {}},  // Ctrl-Space has no code
      // UTF-8 characters of the code page arrive as their code page codes.
      {"\xC3\xA9", {Typed('\x82')}},
      {"\xE2\x96\x91", {Typed('\xB0')}},
      // Glyphs of the control range would pose as control keys; no code page glyph.
      {"\xE2\x98\xBA", {}},
      {"\xE2\x82\xAC", {}},
      // Broken UTF-8 is dropped without taking the next key with it.
      {"\xC3x", {Typed('x')}},
      {"\x80\xFF", {}},
  });
}

TEST(KeyDecoder, EscAndAltKeys) {
  Check({
      {"\x1b", {key::kEsc}, true},
      {"\x1b\x1b", {key::kEsc, key::kEsc}, true},
      {"\x1b\r", {key::kEsc, key::kEnter}},
      // Alt-Backspace, whether Backspace sends DEL or ^H: never Esc and then a key that
      // would answer the question Esc asks.
      {"\x1b\x7f", {key::kAltBackspace}},
      {"\x1b\b", {key::kAltBackspace}},
      {"\x1b\x1b\x7f", {key::kEsc, key::kAltBackspace}},
      {"\x1b"
       "e",
       {key::kAltE}},
      {"\x1b"
       "E",
       {key::kAltE}},  // case folded
      {"\x1bs\x1bl\x1bn", {key::kAltS, key::kAltL, key::kAltN}},
      {"\x1b"
       "1\x1b"
       "2",
       {key::kAlt1, key::kAlt2}},
      {"\x1b"
       "0",
       {key::Extended(129)}},
      {"\x1bq\x1bp\x1b"
       "a\x1bz\x1bm",
       {key::Extended(16), key::Extended(25), key::Extended(30), key::Extended(44),
        key::Extended(50)}},
      {"\x1b"
       "O",
       {key::kAltO},
       true},  // a prefix: only the delay tells it apart
      {"\x1b[", {key::Extended(26)}, true},
      {"\x1b!", {}},  // no PC code for it
      {"\x1bO\x1b", {key::kAltO, key::kEsc}, true},
      {"\x1bOx", {Typed('8')}},  // application keypad, not Alt-O then x
  });
}

TEST(KeyDecoder, CursorAndEditingKeysInEveryForm) {
  Check({
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {key::kUp, key::kDown, key::kRight, key::kLeft}},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", {key::kUp, key::kDown, key::kRight, key::kLeft}},
      {"\x1b[H\x1b[F", {key::kHome, key::kEnd}},
      {"\x1bOH\x1bOF", {key::kHome, key::kEnd}},
      {"\x1b[1~\x1b[4~", {key::kHome, key::kEnd}},
      {"\x1b[7~\x1b[8~", {key::kHome, key::kEnd}},
      {"\x1b[2~\x1b[3~", {key::kInsert, key::kDelete}},
      {"\x1b[5~\x1b[6~", {key::kPgUp, key::kPgDn}},
      {"\x1b[1;5H\x1b[1;5F", {key::kCtrlHome, key::kCtrlEnd}},
      {"\x1b[1;5~\x1b[4;5~", {key::kCtrlHome, key::kCtrlEnd}},
      {"\x1b[7^\x1b[8^", {key::kCtrlHome, key::kCtrlEnd}},  // rxvt
      {"\x1bO5H", {key::kCtrlHome}},
      {"\x1b[1;2H", {key::kHome}},  // Shift-Home has no code of its own
      {"\x1b[1;3A\x1b[1;5D", {key::Extended(152), key::Extended(115)}},
      {"\x1b[1;7A", {key::Extended(152)}},  // Ctrl-Alt: Alt wins
      {"\x1b[1;9A", {key::Extended(152)}},  // Meta counts as Alt
      {"\x1b[3;5~\x1b[5;5~\x1b[6;3~", {key::Extended(147), key::Extended(132), key::Extended(161)}},
      {"\x1b[Z", {key::kShiftTab}},
  });
}

TEST(KeyDecoder, FunctionKeysInEveryForm) {
  std::vector<Case> cases;
  // F1-F4: SS3, "~" codes, the Linux console, and CSI with a modifier.
  for (int n = 1; n <= 4; ++n) {
    const char letter = static_cast<char>('P' + n - 1);
    cases.push_back({"\x1bO"s + letter, {key::F(n)}});
    cases.push_back({"\x1b[1" + std::to_string(n) + "~", {key::F(n)}});
    cases.push_back({"\x1b[[" + std::string(1, static_cast<char>('A' + n - 1)), {key::F(n)}});
    cases.push_back({"\x1b[1;2"s + letter, {key::ShiftF(n)}});
    cases.push_back({"\x1b[1;5"s + letter, {key::CtrlF(n)}});
    cases.push_back({"\x1b[1;3"s + letter, {key::AltF(n)}});
    cases.push_back({"\x1bO2"s + letter, {key::ShiftF(n)}});
  }
  // F5-F10 as "~" codes, also with modifiers.
  const int tilde[] = {15, 17, 18, 19, 20, 21};
  for (int n = 5; n <= 10; ++n) {
    const std::string code = std::to_string(tilde[n - 5]);
    cases.push_back({"\x1b[" + code + "~", {key::F(n)}});
    cases.push_back({"\x1b[" + code + ";2~", {key::ShiftF(n)}});
    cases.push_back({"\x1b[" + code + ";5~", {key::CtrlF(n)}});
    cases.push_back({"\x1b[" + code + ";3~", {key::AltF(n)}});
    cases.push_back({"\x1b[" + code + "$", {key::ShiftF(n)}});  // rxvt
    cases.push_back({"\x1b[" + code + "^", {key::CtrlF(n)}});   // rxvt
  }
  cases.push_back({"\x1b[[E", {key::F(5)}});
  cases.push_back({"\x1b[23~\x1b[24~", {key::Extended(133), key::Extended(134)}});
  // rxvt / Linux console Shift-F3..F10.
  cases.push_back({"\x1b[25~\x1b[26~\x1b[28~\x1b[34~",
                   {key::ShiftF(3), key::ShiftF(4), key::ShiftF(5), key::ShiftF(10)}});
  Check(cases);
}

// rxvt (and xterm without metaSendsEscape's CSI modifiers, the Linux console with Alt)
// send Alt with a key as ESC before the key's own sequence.
TEST(KeyDecoder, EscBeforeACompleteSequenceIsAlt) {
  const std::vector<Case> forms = {
      // Cursor keys: CSI and SS3.
      {"\x1b\x1b[A\x1b\x1b[B\x1b\x1b[C\x1b\x1b[D",
       {key::kAltUp, key::kAltDown, key::kAltRight, key::kAltLeft}},
      {"\x1b\x1bOA\x1b\x1bOB", {key::kAltUp, key::kAltDown}},
      // Home/End in the xterm, rxvt and Linux console forms.
      {"\x1b\x1b[H\x1b\x1b[F\x1b\x1bOH\x1b\x1bOF",
       {key::kAltHome, key::kAltEnd, key::kAltHome, key::kAltEnd}},
      {"\x1b\x1b[1~\x1b\x1b[4~\x1b\x1b[7~\x1b\x1b[8~",
       {key::kAltHome, key::kAltEnd, key::kAltHome, key::kAltEnd}},
      // Page keys, Insert, Delete.
      {"\x1b\x1b[5~\x1b\x1b[6~", {key::kAltPgUp, key::kAltPgDn}},
      {"\x1b\x1b[2~\x1b\x1b[3~", {key::kAltInsert, key::kAltDelete}},
      // F-keys: SS3, "~" codes, the Linux console's "[[A", rxvt's Shift forms.
      {"\x1b\x1bOP\x1b\x1bOS", {key::AltF(1), key::AltF(4)}},
      {"\x1b\x1b[11~\x1b\x1b[15~\x1b\x1b[21~\x1b\x1b[24~",
       {key::AltF(1), key::AltF(5), key::AltF(10), key::AltF(12)}},
      {"\x1b\x1b[[A\x1b\x1b[[E", {key::AltF(1), key::AltF(5)}},
      {"\x1b\x1b[15$\x1b\x1b[15^", {key::AltF(5), key::AltF(5)}},  // Alt beats the rest
      // Already modified: Alt still wins.
      {"\x1b\x1b[1;5A", {key::kAltUp}},
      {"\x1b\x1b[13;5u", {key::kAltEnter}},
      // The keypad in application mode: Alt + its character.
      {"\x1b\x1bOq", {key::Alt('1')}},
      // No sequence after the two ESCs: plain Escs and Alt keys as before.
      {"\x1b\x1b", {key::kEsc, key::kEsc}, true},
      {"\x1b\x1b\x1b", {key::kEsc, key::kEsc, key::kEsc}, true},
      {"\x1b\x1b"
       "e",
       {key::kEsc, key::kAltE}},
      {"\x1b\x1b\r", {key::kEsc, key::kEsc, key::kEnter}},
      {"\x1b\x1b[", {key::kEsc, key::Extended(26)}, true},
      {"\x1b\x1bO", {key::kEsc, key::kAltO}, true},
      {"\x1b\x1bO\x1b", {key::kEsc, key::kAltO, key::kEsc}, true},
      // Only the ESC right before the sequence is its Alt.
      {"\x1b\x1b\x1b[A", {key::kEsc, key::kAltUp}},
      {"\x1b[A\x1b\x1b[A", {key::kUp, key::kAltUp}},
      // An unknown sequence with Alt is still swallowed whole.
      {"\x1b\x1b[I\x1b\x1b[<0;1;1M", {}},
  };
  Check(forms);
  // rxvt's Alt-Shift-F1 (Shift-F1 is "ESC [ 23 ~" there) and the same keys elsewhere.
  Check({{"\x1b\x1b[23~\x1b\x1b[A", {key::AltF(1), key::kAltUp}}}, TerminalKind::Rxvt);
  Check({{"\x1b\x1b[[B\x1b\x1b[1~", {key::AltF(2), key::kAltHome}}}, TerminalKind::LinuxConsole);
}

// rxvt and the Linux console send Shift-F1/F2 as the F11/F12 codes; their other keys
// are read as everywhere else.
TEST(KeyDecoder, ShiftF1AndF2WhereTheyArriveAsF11AndF12) {
  for (const TerminalKind kind : {TerminalKind::Rxvt, TerminalKind::LinuxConsole}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Check(
        {
            {"\x1b[23~\x1b[24~", {key::ShiftF(1), key::ShiftF(2)}},
            {"\x1b[23$\x1b[24$", {key::ShiftF(1), key::ShiftF(2)}},  // rxvt Shift-F11/F12
            {"\x1b[23^\x1b[24@", {key::CtrlF(1), key::CtrlF(2)}},    // Ctrl beats Shift
            {"\x1b[23;3~", {key::AltF(1)}},
            {"\x1b[11~\x1b[[B\x1b[21~", {key::F(1), key::F(2), key::F(10)}},
            {"\x1b[25~\x1b[34~", {key::ShiftF(3), key::ShiftF(10)}},
            {"\x1b[7~\x1b[2~", {key::kHome, key::kInsert}},
        },
        kind);
  }
}

TEST(KeyDecoder, TerminalKindFromTerm) {
  const std::vector<std::pair<std::string, TerminalKind>> cases = {
      {"rxvt", TerminalKind::Rxvt},
      {"rxvt-unicode-256color", TerminalKind::Rxvt},
      {"linux", TerminalKind::LinuxConsole},
      {"linux-16color", TerminalKind::LinuxConsole},
      {"xterm-256color", TerminalKind::Other},
      {"screen.rxvt", TerminalKind::Other},  // a multiplexer between: its own keys
      {"", TerminalKind::Other},
  };
  for (const auto& [term, kind] : cases) EXPECT_EQ(TerminalKindOf(term), kind) << term;
}

TEST(KeyDecoder, ExtendedKeyForms) {
  Check({
      {"\x1b[13;5u", {key::kCtrlEnter}},
      {"\x1b[127;5u", {key::kCtrlBackspace}},
      {"\x1b[27;5;13~", {key::kCtrlEnter}},
      {"\x1b[27;5;127~", {key::kCtrlBackspace}},
      {"\x1b[13u\x1b[127u\x1b[9u\x1b[27u", {key::kEnter, key::kBackspace, key::kTab, key::kEsc}},
      {"\x1b[9;2u", {key::kShiftTab}},
      {"\x1b[101;3u\x1b[49;3u", {key::kAltE, key::kAlt1}},
      {"\x1b[27;3;111~", {key::kAltO}},
      {"\x1b[103;5u\x1b[97;5u", {key::kCtrlG, key::kCtrlA}},
      {"\x1b[97;2u", {Typed('A')}},
      {"\x1b[43;1u\x1b[45u", {Typed('+'), Typed('-')}},
      {"\x1b[233u", {Typed('\x82')}},
      {"\x1b[97:65;2u", {Typed('A')}},  // sub-parameters ignored
  });
}

TEST(KeyDecoder, KeypadInApplicationMode) {
  Check({
      {"\x1bOk\x1bOm", {Typed('+'), Typed('-')}},
      {"\x1bOj\x1bOo\x1bOn", {Typed('*'), Typed('/'), Typed('.')}},
      {"\x1bOp\x1bOy", {Typed('0'), Typed('9')}},
      {"\x1bOM", {key::kEnter}},
  });
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  Check({
      {"\x1b[I\x1b[O", {}},                         // focus in/out
      {"\x1b[<0;12;5M", {}},                        // SGR mouse report
      {"\x1b[?1;2c", {}},                           // device attributes answer
      {"\x1b[?2004;1$y", {}},                       // mode report with an intermediate
      {"\x1b[99~\x1b[E\x1b[1;5E", {}},              // unused codes, keypad 5
      {"\x1b[" + std::string(100, '1') + "~", {}},  // far too long
      {"\x1b[12"
       "\x1b[A",
       {key::kUp}},  // cut short by the next sequence
      {"\x1b[1;5"
       "\r",
       {key::kEnter}},  // cut short by a control byte
      {"\x1b[[Z", {}},
      {"\x1b[1;5", {}, true},  // half a sequence when the wait ran out
      {"\xE2\x96", {}, true},
  });
}

TEST(KeyDecoder, WaitsOnlyWhileASequenceIsIncomplete) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.Waiting());
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("[1;5");
  EXPECT_TRUE(decoder.Waiting());
  decoder.Feed("H");
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(decoder.Next(), key::kCtrlHome);
  EXPECT_EQ(decoder.Next(), key::kNone);

  // A sequence split over several reads still decodes.
  for (char c : "\x1b[15;2~"s) decoder.Feed(c);
  EXPECT_EQ(decoder.Next(), key::ShiftF(5));

  // Esc, then the delay, then "[A" typed: Esc, "[", "A", never Up.
  decoder.Feed("\x1b");
  decoder.Timeout();
  decoder.Feed("[A");
  EXPECT_EQ(Drain(decoder), (std::vector<Key>{key::kEsc, Typed('['), Typed('A')}));
}

}  // namespace
}  // namespace pk
