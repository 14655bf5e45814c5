#include "platform/screen_writer.h"

#include <string_view>
#include <utility>

namespace pk {
namespace {

constexpr int kCells = kScreenRows * kScreenColumns;
// Parameters in one SGR sequence at most; old terminals keep no more.
constexpr int kMaxSgrParameters = 10;

// The parameters of "ESC [ params m", or nothing when `code` is no such sequence.
std::optional<std::string_view> SgrParameters(std::string_view code) {
  if (code.size() < 3 || code[0] != '\x1b' || code[1] != '[' || code.back() != 'm') {
    return std::nullopt;
  }
  const std::string_view params = code.substr(2, code.size() - 3);
  for (char c : params) {
    if ((c < '0' || c > '9') && c != ';') return std::nullopt;
  }
  return params;
}

int CountParameters(std::string_view params) {
  int count = 1;
  for (char c : params) count += c == ';';
  return count;
}

// Appends a control string; two SGR sequences in a row become one.
void AppendCode(std::string& out, std::string_view code) {
  const auto added = SgrParameters(code);
  if (added) {
    // The SGR sequence `out` ends with, if any.
    std::size_t start = out.size();
    if (!out.empty() && out.back() == 'm') {
      start = out.size() - 1;
      while (start > 0 &&
             ((out[start - 1] >= '0' && out[start - 1] <= '9') || out[start - 1] == ';')) {
        --start;
      }
      start =
          start >= 2 && out[start - 1] == '[' && out[start - 2] == '\x1b' ? start - 2 : out.size();
    }
    if (start < out.size()) {
      std::string_view before = std::string_view(out).substr(start + 2, out.size() - start - 3);
      const std::string_view after = added->empty() ? "0" : *added;
      if (before.empty()) before = "0";
      if (CountParameters(before) + CountParameters(after) <= kMaxSgrParameters) {
        std::string merged = "\x1b[" + std::string(before) + ";" + std::string(after) + "m";
        out.replace(start, std::string::npos, merged);
        return;
      }
    }
  }
  out += code;
}

void KeepShorter(std::string& best, std::string candidate) {
  if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

ScreenWriter::ScreenWriter(TerminalCodes codes) : codes_(std::move(codes)) {}

ScreenWriter::Look ScreenWriter::LookOf(std::uint8_t attribute) const {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  Look look;
  look.blink = (attribute & 0x80) != 0;
  switch (codes_.colours) {
    case ColourMode::Sixteen:
      look.foreground = foreground;
      look.background = background;
      break;
    case ColourMode::Eight:
      look.foreground = foreground & 7;
      look.background = background;
      look.bold = (foreground & 8) != 0;
      break;
    case ColourMode::None:
      // The darker colour of the two is the text.
      look.reverse = background != 0 && (foreground & 7) < background;
      look.bold = (foreground & 8) != 0;
      break;
  }
  if (codes_.bold.empty()) look.bold = false;
  if (codes_.blink.empty()) look.blink = false;
  if (codes_.reverse.empty()) look.reverse = false;
  return look;
}

const std::string& ScreenWriter::Glyph(const Cell& cell) const {
  // Without colours, text in the background colour is not seen.
  if (codes_.colours == ColourMode::None &&
      (cell.attribute & 0x0F) == ((cell.attribute >> 4) & 0x07)) {
    return codes_.glyphs.text[' '];
  }
  return codes_.glyphs.text[cell.character];
}

bool ScreenWriter::InLineSet(const Cell& cell) const {
  return Glyph(cell) != " " && codes_.glyphs.lineSet[cell.character];
}

void ScreenWriter::SetLineSet(std::string& out, bool on) {
  if (lineSet_ == on) return;
  out += on ? codes_.glyphs.enterLineSet : codes_.glyphs.exitLineSet;
  lineSet_ = on;
}

std::string ScreenWriter::Update(const Grid& cells, int cursorRow, int cursorColumn,
                                 CursorShape cursor) {
  // The blanks of one look that end the grid: erased at once when any of them changed.
  const Look lastLook = LookOf(cells[kCells - 1].attribute);
  int blankTail = kCells;
  while (blankTail > 0 && Glyph(cells[static_cast<std::size_t>(blankTail - 1)]) == " " &&
         LookOf(cells[static_cast<std::size_t>(blankTail - 1)].attribute) == lastLook) {
    --blankTail;
  }
  std::string out;
  for (int i = 0; i < kCells;) {
    if (drawn_ && cells[static_cast<std::size_t>(i)] == shown_[static_cast<std::size_t>(i)]) {
      ++i;
    } else {
      i += Draw(out, cells, i, blankTail);
    }
  }
  shown_ = cells;
  drawn_ = true;

  if (cursor != CursorShape::Hidden) MoveTo(out, cells, cursorRow, cursorColumn);
  if (cursor_ != cursor) {
    if (cursor == CursorShape::Hidden) {
      out += codes_.hideCursor;
    } else {
      if (!cursor_ || *cursor_ == CursorShape::Hidden) out += codes_.showCursor;
      const std::string& shape =
          cursor == CursorShape::Underline ? codes_.underlineCursor : codes_.blockCursor;
      out += shape;
      cursorShaped_ = cursorShaped_ || !shape.empty();
    }
    cursor_ = cursor;
  }
  return out;
}

std::string ScreenWriter::Release() {
  std::string out;
  SetLineSet(out, false);
  if (look_ && *look_ != LookOf(0x07)) {
    AppendCode(out, codes_.plain);
    if (codes_.colours != ColourMode::None) {
      AppendCode(out, codes_.foreground[7]);
      AppendCode(out, codes_.background[0]);
    }
  }
  look_.reset();
  row_ = column_ = wrapRow_ = -1;
  drawn_ = false;
  cursor_.reset();
  return out;
}

// Draws the cell at `index`, or more when erasing is shorter; returns how many.
int ScreenWriter::Draw(std::string& out, const Grid& cells, int index, int blankTail) {
  const Cell& cell = cells[static_cast<std::size_t>(index)];
  const Look look = LookOf(cell.attribute);
  if (Glyph(cell) == " ") {
    if (const int erased = Erase(out, cells, index, look, blankTail); erased > 0) return erased;
  }
  const bool corner = index == kCells - 1 && codes_.lastCellScrolls;
  if (corner && codes_.marginsOff.empty()) return 1;
  const int row = index / kScreenColumns;
  const int column = index % kScreenColumns;
  if (column == 0 && row == wrapRow_) {
    // The character itself takes the cursor there: only attributes come before it.
    row_ = row;
    column_ = 0;
  }
  MoveTo(out, cells, row, column);
  SetLook(out, look);
  if (corner) out += codes_.marginsOff;
  SetLineSet(out, InLineSet(cell));
  out += Glyph(cell);
  if (corner) out += codes_.marginsOn;
  int count = 1;
  if (const int more = Repeats(cells, index); more > 0) {
    std::string repeat = codes_.repeatLast(more);
    if (!repeat.empty() && repeat.size() < static_cast<std::size_t>(more)) {
      out += repeat;
      count += more;
    }
  }
  // At the right edge the cursor waits to wrap, or stands past the grid: any motion
  // from there is written out in full.
  column_ += count;
  wrapRow_ = -1;
  if (column_ == kScreenColumns) {
    if (codes_.wrapsToNextRow && row_ + 1 < kScreenRows) wrapRow_ = row_ + 1;
    row_ = column_ = -1;
  }
  return count;
}

// How many cells after `index` on its row look the same as it, up to the last of them
// that changed; 0 where the terminal cannot repeat a character. Only a character of one
// byte is repeated: some terminals that answer to rep (tmux among them) drop the repeat
// after a character of several bytes. One of the line-drawing set is repeated in that
// set, as the terminal keeps it switched on.
int ScreenWriter::Repeats(const Grid& cells, int index) const {
  if (!codes_.repeatLast) return 0;
  const Cell& cell = cells[static_cast<std::size_t>(index)];
  const std::string& glyph = Glyph(cell);
  if (glyph.size() != 1) return 0;
  const Look look = LookOf(cell.attribute);
  // The corner cell is written on its own, with the margins switched off around it.
  const int rowEnd = index - index % kScreenColumns + kScreenColumns;
  const int end = rowEnd == kCells && codes_.lastCellScrolls ? kCells - 1 : rowEnd;
  int more = 0;
  for (int i = index + 1; i < end; ++i) {
    const Cell& next = cells[static_cast<std::size_t>(i)];
    // A letter "q" and a line written as "q" in the line-drawing set differ.
    if (Glyph(next) != glyph || InLineSet(next) != InLineSet(cell) ||
        LookOf(next.attribute) != look) {
      break;
    }
    if (!drawn_ || next != shown_[static_cast<std::size_t>(i)]) more = i - index;
  }
  return more;
}

// Erases the blanks of `look` from `index` on when that is shorter than writing the
// changed ones; returns how many cells it covered, 0 when it did not.
int ScreenWriter::Erase(std::string& out, const Grid& cells, int index, const Look& look,
                        int blankTail) {
  const auto changed = [&](int i) {
    return !drawn_ || cells[static_cast<std::size_t>(i)] != shown_[static_cast<std::size_t>(i)];
  };
  // Bytes that writing the blanks up to the last changed one of [index, end) costs.
  const auto writing = [&](int end) {
    while (!changed(end - 1)) --end;
    return static_cast<std::size_t>(end - index);
  };
  const int row = index / kScreenColumns;
  const int column = index % kScreenColumns;
  std::string erase;
  int count = 0;
  std::size_t cost = 0;
  if (index >= blankTail && !codes_.eraseBelow.empty() && Erasable(look, true)) {
    erase = codes_.eraseBelow;
    count = kCells - index;
    cost = writing(kCells);
  } else {
    int run = 1;
    while (column + run < kScreenColumns) {
      const Cell& next = cells[static_cast<std::size_t>(index + run)];
      if (Glyph(next) != " " || LookOf(next.attribute) != look) break;
      ++run;
    }
    cost = writing(index + run);
    if (column + run == kScreenColumns && !codes_.eraseLine.empty() && Erasable(look, true)) {
      erase = codes_.eraseLine;
      count = run;
    } else if (codes_.eraseCharacters && Erasable(look, false)) {
      count = static_cast<int>(cost);
      erase = codes_.eraseCharacters(count);
      // The cursor stays: a motion follows, which writing the blanks would not need.
      constexpr std::size_t kMotionAfter = 6;
      if (erase.size() + kMotionAfter >= cost) return 0;
    }
  }
  if (erase.empty() || erase.size() >= cost) return 0;
  MoveTo(out, cells, row, column);
  SetLook(out, look);
  out += erase;
  return count;
}

bool ScreenWriter::Erasable(const Look& look, bool beyondGrid) const {
  if (look.reverse) return false;
  if (codes_.colours == ColourMode::None) return true;
  return codes_.erasesInColour && (!beyondGrid || look.background == 0);
}

void ScreenWriter::MoveTo(std::string& out, const Grid& cells, int row, int column) {
  if (row == row_ && column == column_) return;
  wrapRow_ = -1;
  std::string best = codes_.moveTo(row, column);
  if (column == column_ && row_ >= 0 && codes_.moveToRow) {
    KeepShorter(best, codes_.moveToRow(row));
  }
  if (row == row_ && column_ >= 0) {
    if (codes_.moveToColumn) KeepShorter(best, codes_.moveToColumn(column));
    if (column > column_) {
      if (codes_.moveRight) KeepShorter(best, codes_.moveRight(column - column_));
      KeepShorter(best, WriteThrough(cells, row, column, best.size()));
    }
  }
  out += best;
  row_ = row;
  column_ = column;
}

void ScreenWriter::ResetAttributes(std::string& out) {
  AppendCode(out, codes_.plain);
  // Where sgr0 carries the switch back from the line-drawing set (xterm, tmux) the set is
  // off after it; elsewhere many terminals switch it off too, so it is unknown.
  const std::string& exit = codes_.glyphs.exitLineSet;
  if (!exit.empty() && codes_.plain.find(exit) != std::string::npos) {
    lineSet_ = false;
  } else {
    lineSet_.reset();
  }
}

void ScreenWriter::SetLook(std::string& out, const Look& look) {
  if (look_ == look) return;
  // Attributes go off only all together.
  const bool reset = !look_ || (look_->bold && !look.bold) || (look_->blink && !look.blink) ||
                     (look_->reverse && !look.reverse);
  if (reset) ResetAttributes(out);
  if (look.bold && (reset || !look_->bold)) AppendCode(out, codes_.bold);
  if (look.blink && (reset || !look_->blink)) AppendCode(out, codes_.blink);
  if (look.reverse && (reset || !look_->reverse)) AppendCode(out, codes_.reverse);
  if (codes_.colours != ColourMode::None) {
    if (reset || look_->foreground != look.foreground) {
      AppendCode(out, codes_.foreground[static_cast<std::size_t>(look.foreground)]);
    }
    if (reset || look_->background != look.background) {
      AppendCode(out, codes_.background[static_cast<std::size_t>(look.background)]);
    }
  }
  look_ = look;
}

// The cells from the cursor up to `column` written again, when they look as the
// attributes set now and cost fewer than `limit` bytes; else "".
std::string ScreenWriter::WriteThrough(const Grid& cells, int row, int column,
                                       std::size_t limit) const {
  if (!look_) return "";
  std::string text;
  for (int c = column_; c < column; ++c) {
    const Cell& cell = cells[static_cast<std::size_t>(row * kScreenColumns + c)];
    if (LookOf(cell.attribute) != *look_ || InLineSet(cell) != lineSet_) return "";
    text += Glyph(cell);
    if (text.size() >= limit) return "";
  }
  return text;
}

}  // namespace pk
