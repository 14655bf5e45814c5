#pragma once

#include <string>

// Key codes: one character for an ordinary key, or character 0 followed by the
// scan code for an extended key. The empty text means no key.
namespace pk::key {

inline std::string Extended(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}
inline bool IsExtended(const std::string& code) {
  return code.size() == 2 && code[0] == '\0';
}
inline int ScanCode(const std::string& code) {
  return IsExtended(code) ? static_cast<unsigned char>(code[1]) : -1;
}

inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kTab = "\t";
inline const std::string kBackspace = "\b";
inline const std::string kCtrlBackspace = "\x7f";
inline const std::string kCtrlEnter = "\n";
inline const std::string kCtrlG = "\x07";
inline const std::string kCtrlA = "\x01";

inline constexpr int kScanShiftTab = 15;
inline constexpr int kScanAltE = 18;
inline constexpr int kScanAltO = 24;
inline constexpr int kScanAltS = 31;
inline constexpr int kScanAltL = 38;
inline constexpr int kScanAltN = 49;
inline constexpr int kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr int kScanHome = 71;
inline constexpr int kScanUp = 72;
inline constexpr int kScanPgUp = 73;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanDown = 80;
inline constexpr int kScanPgDn = 81;
inline constexpr int kScanInsert = 82;
inline constexpr int kScanDelete = 83;
inline constexpr int kScanShiftF1 = 84;  // ..93
inline constexpr int kScanCtrlF1 = 94;   // ..103
inline constexpr int kScanAltF1 = 104;   // ..113
inline constexpr int kScanCtrlEnd = 117;
inline constexpr int kScanCtrlHome = 119;
inline constexpr int kScanAlt1 = 120;  // Alt-1..Alt-9, Alt-0 are 120..129
inline constexpr int kScanAlt2 = 121;

inline std::string F(int n) {
  return Extended(kScanF1 + n - 1);
}
inline std::string ShiftF(int n) {
  return Extended(kScanShiftF1 + n - 1);
}
inline std::string CtrlF(int n) {
  return Extended(kScanCtrlF1 + n - 1);
}
inline std::string AltF(int n) {
  return Extended(kScanAltF1 + n - 1);
}

inline const std::string kShiftTab = Extended(kScanShiftTab);
inline const std::string kUp = Extended(kScanUp);
inline const std::string kDown = Extended(kScanDown);
inline const std::string kLeft = Extended(kScanLeft);
inline const std::string kRight = Extended(kScanRight);
inline const std::string kPgUp = Extended(kScanPgUp);
inline const std::string kPgDn = Extended(kScanPgDn);
inline const std::string kHome = Extended(kScanHome);
inline const std::string kEnd = Extended(kScanEnd);
inline const std::string kInsert = Extended(kScanInsert);
inline const std::string kDelete = Extended(kScanDelete);
inline const std::string kCtrlHome = Extended(kScanCtrlHome);
inline const std::string kCtrlEnd = Extended(kScanCtrlEnd);
inline const std::string kAltE = Extended(kScanAltE);
inline const std::string kAltO = Extended(kScanAltO);
inline const std::string kAltS = Extended(kScanAltS);
inline const std::string kAltL = Extended(kScanAltL);
inline const std::string kAltN = Extended(kScanAltN);
inline const std::string kAlt1 = Extended(kScanAlt1);
inline const std::string kAlt2 = Extended(kScanAlt2);

}  // namespace pk::key
