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

void FootLine::SetMarker(std::string_view text) {
  if (marker_ == text) return;
  marker_ = text;
  Draw();
}

const std::string& FootLine::Text() const {
  if (!activity_.empty()) return activity_;
  if (!notice_.empty()) return notice_;
  return base_;
}

void FootLine::Draw() {
  const bool warning = activity_.empty() && !notice_.empty();
  const ColourPair colours = screen_.DisplayColours({screen_.colours.offset + 7, warning ? 4 : 1});
  std::string line = " " + Utf8ToCp437(Text());
  const std::string marker = activity_.empty() ? Utf8ToCp437(marker_) : std::string();
  // The marker keeps its place; the text before it is cut.
  const std::size_t room =
      static_cast<std::size_t>(kScreenColumns) - (marker.empty() ? 0 : marker.size() + 2);
  if (line.size() > room) {
    line.resize(room - 1);
    line += '~';
  }
  if (!marker.empty()) {
    line.resize(room, ' ');
    line += " " + marker + " ";
  }
  screen_.PutFootRow(line, Screen::Attribute(colours));
}

void FootLine::Blank() {
  screen_.PutFootRow("", Screen::Attribute(7, 0));
}

}  // namespace pk
