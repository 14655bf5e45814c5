/*
 * Reads the screen named by Show as CP437 codes turned into UTF-8, and feeds the terminal's key
 * script; ShownRow reads the copy the terminal took at its last Present instead. Row, Text, Attr
 * and Dump need Show to have been called first.
 */
#include "support/ui_harness.h"

#include "platform/cp437.h"

namespace pk::test {
namespace {

// Trailing blanks and NUL cells are dropped before converting, so the unwritten tail of a row
// reads as nothing.
std::string Trimmed(std::string codes) {
  while (!codes.empty() && (codes.back() == ' ' || codes.back() == '\0')) codes.pop_back();
  return Cp437ToUtf8(codes);
}

}  // namespace

void ScreenHarness::Show(const Screen& screen) {
  // Both pointers name one screen: Row and Text read it live, ShownRow reads what the terminal
  // copied from it.
  screen_ = &screen;
  terminal.view = &screen;
}

void ScreenHarness::Keys(std::initializer_list<Key> keys) {
  terminal.keys.insert(terminal.keys.end(), keys.begin(), keys.end());
}

void ScreenHarness::Type(std::string_view text) {
  for (char c : text) terminal.keys.push_back(key::Typed(c));
}

std::string ScreenHarness::Row(int row) const {
  return screen_->RowText(row);
}

std::string ScreenHarness::RowTrimmed(int row) const {
  return Trimmed(screen_->RowCodes(row));
}

std::string ScreenHarness::ShownRow(int row) const {
  std::string codes;
  for (int column = 1; column <= kScreenColumns; ++column) {
    // Cells run row after row, so row 2, column 1 is index kScreenColumns.
    const auto at = static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1);
    codes.push_back(static_cast<char>(terminal.shown[at].character));
  }
  return Trimmed(codes);
}

std::string ScreenHarness::Text(int row, int column, int length) const {
  std::string codes;
  for (int c = column; c < column + length; ++c) {
    codes.push_back(static_cast<char>(screen_->At(row, c).character));
  }
  return Cp437ToUtf8(codes);
}

int ScreenHarness::Attr(int row, int column) const {
  return screen_->At(row, column).attribute;
}

std::string ScreenHarness::Dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) out += RowTrimmed(row) + "\n";
  return out;
}

}  // namespace pk::test
