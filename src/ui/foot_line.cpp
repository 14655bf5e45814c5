#include "ui/foot_line.h"

#include "platform/cp437.h"

namespace pk {

void FootLine::SetBase(std::string_view text) {
  base_ = text;
  Draw();
}

void FootLine::SetActivity(std::string_view text) {
  activity_ = text;
  // A notice answers the key that started the work; it is old news once the work ends.
  if (!activity_.empty()) notice_.clear();
  Draw();
}

void FootLine::ShowNotice(std::string_view text) {
  notice_ = text;
  Draw();
}

void FootLine::DropNotice() {
  if (notice_.empty()) return;
  notice_.clear();
  Draw();
}

const std::string& FootLine::Text() const {
  if (!activity_.empty()) return activity_;
  if (!notice_.empty()) return notice_;
  return base_;
}

void FootLine::Draw() {
  const bool warning = activity_.empty() && !notice_.empty();
  int fg = screen_.colours.offset + 7;
  int bg = warning ? 4 : 1;
  screen_.DisplayColours(fg, bg);
  std::string line = " " + Utf8ToCp437(Text());
  if (line.size() > static_cast<std::size_t>(kScreenColumns)) {
    line.resize(kScreenColumns - 1);
    line += '~';
  }
  screen_.PutFootRow(line, Screen::Attribute(fg, bg));
}

void FootLine::Blank() {
  screen_.PutFootRow("", Screen::Attribute(7, 0));
}

}  // namespace pk
