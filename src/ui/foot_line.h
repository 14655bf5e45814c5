#pragma once

#include <string>
#include <string_view>

#include "ui/screen.h"

namespace pk {

// Row 25 of every screen. It tells what the user cannot see otherwise: the MIDI output in
// use or how to turn it on (the base), the long work under way (an activity), or a short
// report about the last key (a notice). Every change is drawn at once; the screen keeps
// the row out of its put-backs, so a restored screen never brings back an old state.
// Texts are UTF-8 and should fit 79 columns; longer ones are cut with "~".
class FootLine {
 public:
  explicit FootLine(Screen& screen) : screen_(screen) {}

  void SetBase(std::string_view text);
  // Shown over the base and any notice while the work runs; "" ends it. FootActivity
  // sets and ends it around a piece of work.
  void SetActivity(std::string_view text);
  // In warning colours until the program reads the next key and drops it.
  void ShowNotice(std::string_view text);
  void DropNotice();
  // A short state shown at the right end beside the base and any notice ("" for none),
  // such as the editor's count of changed parameters.
  void SetMarker(std::string_view text);

  const std::string& Activity() const { return activity_; }
  // What the line says now.
  const std::string& Text() const;
  // Draws the line again, for colours that have changed.
  void Draw();
  // Blanks the row in light grey on black: the program is ending.
  void Blank();

 private:
  Screen& screen_;
  std::string base_;
  std::string activity_;
  std::string notice_;
  std::string marker_;
};

// An activity on the foot line for the lifetime of the object; the one it covered, if
// any, comes back afterwards. The caller presents the screen when nothing else will
// before the work is done.
class FootActivity {
 public:
  FootActivity(FootLine& foot, std::string_view text) : foot_(foot), covered_(foot.Activity()) {
    foot_.SetActivity(text);
  }
  ~FootActivity() { foot_.SetActivity(covered_); }
  FootActivity(const FootActivity&) = delete;
  FootActivity& operator=(const FootActivity&) = delete;

 private:
  FootLine& foot_;
  std::string covered_;
};

}  // namespace pk
