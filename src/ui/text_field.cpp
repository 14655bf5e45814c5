/*
 * Edits a fixed-width text field in place until one of a chosen set of exit keys is pressed.
 * EditTextField saves the cursor, draws the field and loops on WaitKey. Each key is first matched
 * against the exit-key table through ExitKeyOf; a match puts the cursor back and returns. Any
 * other key goes to EntryField::Act, which edits the caller's string through a reference and
 * redraws. EntryField keeps the cursor index and the scroll offset, and redraws the visible slice
 * after each change.
 */
#include "ui/text_field.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/keys.h"
#include "ui/ui_context.h"

namespace pk {
namespace {

// Eleven single keys plus four runs of ten function keys: 11 + 4 * 10 = 51.
constexpr int kExitKeyCount = 51;

// The exit keys in index order.
constexpr std::array<Key, kExitKeyCount> kExitKeys = [] {
  // Every slot is filled below, so no entry keeps its default value.
  std::array<Key, kExitKeyCount> keys{};
  const auto at = [&keys](FieldExitKey exit) -> Key& {
    return keys[static_cast<std::size_t>(exit)];
  };
  at(FieldExitKey::Esc) = key::kEsc;
  at(FieldExitKey::Enter) = key::kEnter;
  at(FieldExitKey::CtrlEnter) = key::kCtrlEnter;
  at(FieldExitKey::Tab) = key::kTab;
  at(FieldExitKey::ShiftTab) = key::kShiftTab;
  at(FieldExitKey::Up) = key::kUp;
  at(FieldExitKey::Down) = key::kDown;
  at(FieldExitKey::PgUp) = key::kPgUp;
  at(FieldExitKey::PgDn) = key::kPgDn;
  at(FieldExitKey::CtrlG) = key::kCtrlG;
  at(FieldExitKey::CtrlA) = key::kCtrlA;
  // FunctionExitKey(F1, n) is 11 + n - 1, so F3 lands in slot 13 and AltF10 in slot 50.
  for (int n = 1; n <= 10; ++n) {
    at(FunctionExitKey(FieldExitKey::F1, n)) = key::F(n);
    at(FunctionExitKey(FieldExitKey::ShiftF1, n)) = key::ShiftF(n);
    at(FunctionExitKey(FieldExitKey::CtrlF1, n)) = key::CtrlF(n);
    at(FunctionExitKey(FieldExitKey::AltF1, n)) = key::AltF(n);
  }
  return keys;
}();

}  // namespace

// Searches the table in index order, so the result is the lowest index whose key matches.
std::optional<FieldExitKey> ExitKeyOf(Key pressed, FieldExitKey lastExit) {
  const int highest = static_cast<int>(lastExit);
  // A lastExit of Esc, or anything below it, means all 51 keys. Otherwise the search stops at that
  // index, capped at 50. With Tab (3), only Esc, Enter, CtrlEnter and Tab end the field; Up falls
  // through to Act.
  const int last = highest <= 0 ? kExitKeyCount - 1 : std::min(highest, kExitKeyCount - 1);
  for (int i = 0; i <= last; ++i) {
    if (kExitKeys[static_cast<std::size_t>(i)] == pressed) return static_cast<FieldExitKey>(i);
  }
  return std::nullopt;
}

namespace {

class EntryField {
 public:
  // The attribute swaps the two nibbles of fieldColour and drops bit 7. For example, 0x1F gives 15
  // * 16 + 1 = 241, and 241 % 128 = 113 (0x71). The view is the text length unless a positive
  // viewWidth is smaller.
  EntryField(UiContext& ctx, std::string& text, int row, int column, int fieldColour, int viewWidth)
      : ctx_(ctx),
        text_(text),
        row_(row),
        column_(column),
        width_(static_cast<int>(text.size())),
        view_(viewWidth > 0 ? std::min(viewWidth, width_) : width_),
        attribute_(static_cast<std::uint8_t>(((fieldColour % 16) * 16 + fieldColour / 16) % 128)) {}

  // Paints blanks in the field's colour over the visible columns only.
  void Blank() {
    ctx_.screen.PutText(row_, column_, std::string(static_cast<std::size_t>(view_), ' '),
                        attribute_);
  }
  void Show() {
    Scroll();
    PutVisible();
    PlaceCursor();
  }
  // Keys such as Home or Left move p_ without redrawing, so the view is scrolled and repainted
  // here before the cursor is placed.
  void PlaceCursor() {
    if (Scroll()) PutVisible();
    ctx_.screen.MoveCursor(row_, column_ + p_ - offset_);
    ctx_.screen.SetCursorShape(insert_ ? CursorShape::HalfBlock : CursorShape::Underline);
  }
  // Returns false when the key was of no use (the caller beeps).
  bool Act(Key pressed, std::string_view allowed);

 private:
  // Shifts the characters after the cursor one place left and blanks the last one, so the length
  // never changes. It does nothing when the cursor stands past the end.
  void DeleteAt() {
    if (p_ >= width_) return;
    std::copy(text_.begin() + p_ + 1, text_.end(), text_.begin() + p_);
    text_.back() = ' ';
    Show();
  }
  // Both ends are clamped to the text, so callers may pass ends that run past either side.
  void BlankRange(int from, int to) {  // inclusive
    for (int i = std::max(from, 0); i <= std::min(to, width_ - 1); ++i) {
      text_[static_cast<std::size_t>(i)] = ' ';
    }
    Show();
  }
  bool Type(char c);
  void PutVisible() {
    ctx_.screen.PutText(row_, column_,
                        std::string_view(text_).substr(static_cast<std::size_t>(offset_),
                                                       static_cast<std::size_t>(view_)),
                        attribute_);
  }
  // Moves the visible part so that the cursor is in it; true when it moved. The cursor
  // may stand one past the last character, as in a field that is not scrolled.
  bool Scroll() {
    // With width 40, view 32 and p_ 40, the offset becomes 40 - 32 + 1 = 9. The clamp then brings
    // it to 8, and the cursor shows one column past the view.
    int offset = offset_;
    if (p_ < offset) offset = p_;
    if (p_ > offset + view_ - 1) offset = p_ - view_ + 1;
    offset = std::clamp(offset, 0, width_ - view_);
    return std::exchange(offset_, offset) != offset;
  }

  UiContext& ctx_;
  std::string& text_;
  int row_, column_, width_;
  int view_;        // the columns shown
  int offset_ = 0;  // the first character shown
  std::uint8_t attribute_;
  // The cursor index, from 0 to width_; width_ means past the last character.
  int p_ = 0;
  // Toggled by Insert. It is also shown by the cursor shape.
  bool insert_ = false;
};

// In insert mode the text shifts right by one, so typing is refused while the last character is
// not a blank. Otherwise that character would be lost.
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

bool EntryField::Act(Key pressed, std::string_view allowed) {
  if (pressed == key::kInsert) {
    insert_ = !insert_;
  } else if (pressed == key::kDelete) {
    DeleteAt();
  } else if (pressed == key::kBackspace) {
    if (p_ > 0) {
      --p_;
      DeleteAt();
    }
  } else if (pressed == key::kLeft) {
    // Refused at the edge, so the caller rings the bell.
    if (p_ == 0) return false;
    --p_;
  } else if (pressed == key::kRight) {
    if (p_ == width_) return false;
    ++p_;
  } else if (pressed == key::kHome) {
    p_ = 0;
  } else if (pressed == key::kEnd) {
    // Stops after the last non-blank. For "ab  " the cursor lands at index 2.
    p_ = width_;
    while (p_ > 0 && text_[static_cast<std::size_t>(p_ - 1)] == ' ') --p_;
  } else if (pressed == key::kCtrlHome) {
    // Empties the whole field and puts the cursor at the start.
    p_ = 0;
    BlankRange(0, width_ - 1);
  } else if (pressed == key::kCtrlEnd) {
    BlankRange(p_, width_ - 1);
  } else if (pressed == key::kCtrlBackspace) {
    // Blanks from the start through the character under the cursor, inclusive.
    BlankRange(0, p_);
  } else if (pressed.IsTyped() && pressed.code >= 32 && pressed.code <= 126 && p_ < width_ &&
             (allowed.empty() ||
              allowed.find(static_cast<char>(pressed.code)) != std::string_view::npos)) {
    // Type redraws itself and may refuse the key, so it returns directly and skips the PlaceCursor
    // below.
    return Type(static_cast<char>(pressed.code));
  } else {
    return false;
  }
  // For the non-typing keys above, redraws if the view scrolled and sets the cursor shape, which
  // Insert may have changed.
  PlaceCursor();
  return true;
}

}  // namespace

FieldExitKey EditTextField(UiContext& ctx, std::string_view allowed, std::string& text, int row,
                           int column, int fieldColour, FieldExitKey lastExit, int viewWidth) {
  // Without this, text_.back() and the width would have nothing to work on.
  if (text.empty()) text.push_back(' ');  // a field is at least one character wide
  const int savedRow = ctx.screen.CursorRow();
  const int savedColumn = ctx.screen.CursorColumn();
  const CursorShape savedShape = ctx.screen.Cursor();

  EntryField field(ctx, text, row, column, fieldColour, viewWidth);
  // Blank clears the visible columns first. The field is then drawn over them and the cursor
  // placed.
  field.Blank();
  field.Show();
  while (true) {
    const Key pressed = ctx.terminal.WaitKey();
    // Exit keys are checked before editing keys, so an exit key never changes the text.
    if (const auto exit = ExitKeyOf(pressed, lastExit)) {
      ctx.screen.MoveCursor(savedRow, savedColumn);
      ctx.screen.SetCursorShape(savedShape);
      return *exit;
    }
    // Keys that are neither exit keys nor useful edits ring the bell. This includes exit keys
    // beyond lastExit.
    if (!field.Act(pressed, allowed)) ctx.terminal.Bell();
  }
}

}  // namespace pk
