#include "ui/text_field.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/context.h"
#include "platform/keys.h"

namespace pk {
namespace {

constexpr int kExitKeyCount = 51;

// The exit keys in index order.
const std::array<std::string, kExitKeyCount>& ExitKeys() {
  static const std::array<std::string, kExitKeyCount> keys = [] {
    std::array<std::string, kExitKeyCount> k;
    k[kFieldEsc] = key::kEsc;
    k[kFieldEnter] = key::kEnter;
    k[kFieldCtrlEnter] = key::kCtrlEnter;
    k[kFieldTab] = key::kTab;
    k[kFieldShiftTab] = key::kShiftTab;
    k[kFieldUp] = key::kUp;
    k[kFieldDown] = key::kDown;
    k[kFieldPgUp] = key::kPgUp;
    k[kFieldPgDn] = key::kPgDn;
    k[kFieldCtrlG] = key::kCtrlG;
    k[kFieldCtrlA] = key::kCtrlA;
    for (int n = 1; n <= 10; ++n) {
      k[static_cast<std::size_t>(kFieldF1 + n - 1)] = key::F(n);
      k[static_cast<std::size_t>(kFieldShiftF1 + n - 1)] = key::ShiftF(n);
      k[static_cast<std::size_t>(kFieldCtrlF1 + n - 1)] = key::CtrlF(n);
      k[static_cast<std::size_t>(kFieldAltF1 + n - 1)] = key::AltF(n);
    }
    return k;
  }();
  return keys;
}

// Index of an exit key that is active, or -1.
int ExitIndex(const std::string& code, int highestExit) {
  const int last = highestExit <= 0 ? kExitKeyCount - 1 : std::min(highestExit, kExitKeyCount - 1);
  const auto& keys = ExitKeys();
  for (int i = 0; i <= last; ++i) {
    if (keys[static_cast<std::size_t>(i)] == code) return i;
  }
  return -1;
}

class EntryField {
 public:
  EntryField(Context& ctx, std::string& text, int row, int column, int fieldColour)
      : ctx_(ctx),
        text_(text),
        row_(row),
        column_(column),
        width_(static_cast<int>(text.size())),
        attribute_(static_cast<std::uint8_t>(((fieldColour % 16) * 16 + fieldColour / 16) % 128)) {}

  void Blank() { ctx_.screen.PutText(row_, column_, std::string(text_.size(), ' '), attribute_); }
  void Show() {
    ctx_.screen.PutText(row_, column_, text_, attribute_);
    PlaceCursor();
  }
  void PlaceCursor() {
    ctx_.screen.MoveCursor(row_, column_ + p_);
    ctx_.screen.SetCursorShape(insert_ ? CursorShape::HalfBlock : CursorShape::Underline);
  }
  // Returns false when the key was of no use (the caller beeps).
  bool Act(const std::string& code, std::string_view allowed);

 private:
  void DeleteAt() {
    if (p_ >= width_) return;
    std::copy(text_.begin() + p_ + 1, text_.end(), text_.begin() + p_);
    text_.back() = ' ';
    Show();
  }
  void BlankRange(int from, int to) {  // inclusive
    for (int i = std::max(from, 0); i <= std::min(to, width_ - 1); ++i) {
      text_[static_cast<std::size_t>(i)] = ' ';
    }
    Show();
  }
  bool Type(char c);

  Context& ctx_;
  std::string& text_;
  int row_, column_, width_;
  std::uint8_t attribute_;
  int p_ = 0;
  bool insert_ = false;
};

bool EntryField::Type(char c) {
  if (insert_) {
    if (text_.back() != ' ') return false;
    std::copy_backward(text_.begin() + p_, text_.end() - 1, text_.end());
  }
  text_[static_cast<std::size_t>(p_)] = c;
  ++p_;
  Show();
  return true;
}

bool EntryField::Act(const std::string& code, std::string_view allowed) {
  if (code == key::kInsert) {
    insert_ = !insert_;
  } else if (code == key::kDelete) {
    DeleteAt();
  } else if (code == key::kBackspace) {
    if (p_ > 0) {
      --p_;
      DeleteAt();
    }
  } else if (code == key::kLeft) {
    if (p_ == 0) return false;
    --p_;
  } else if (code == key::kRight) {
    if (p_ == width_) return false;
    ++p_;
  } else if (code == key::kHome) {
    p_ = 0;
  } else if (code == key::kEnd) {
    p_ = width_;
    while (p_ > 0 && text_[static_cast<std::size_t>(p_ - 1)] == ' ') --p_;
  } else if (code == key::kCtrlHome) {
    p_ = 0;
    BlankRange(0, width_ - 1);
  } else if (code == key::kCtrlEnd) {
    BlankRange(p_, width_ - 1);
  } else if (code == key::kCtrlBackspace) {
    BlankRange(0, p_);
  } else if (code.size() == 1 && code[0] >= 32 && code[0] <= 126 && p_ < width_ &&
             (allowed.empty() || allowed.find(code[0]) != std::string_view::npos)) {
    return Type(code[0]);
  } else {
    return false;
  }
  PlaceCursor();
  return true;
}

}  // namespace

int EditTextField(Context& ctx, std::string_view allowed, std::string& text, int row, int column,
                  int fieldColour, int highestExit) {
  if (text.empty()) text.push_back(' ');  // a field is at least one character wide
  const int savedRow = ctx.screen.CursorRow();
  const int savedColumn = ctx.screen.CursorColumn();
  const CursorShape savedShape = ctx.screen.Cursor();

  EntryField field(ctx, text, row, column, fieldColour);
  field.Blank();
  field.Show();
  while (true) {
    const std::string code = ctx.terminal.WaitKey();
    const int exit = ExitIndex(code, highestExit);
    if (exit >= 0) {
      ctx.screen.MoveCursor(savedRow, savedColumn);
      ctx.screen.SetCursorShape(savedShape);
      return exit;
    }
    if (!field.Act(code, allowed)) ctx.terminal.Bell();
  }
}

}  // namespace pk
