#include "ui/typed_search.h"

#include <algorithm>
#include <chrono>

#include "base/text.h"

namespace pk {
namespace {

// Typing within this time of the last typed character extends the name being looked for;
// after a longer pause a new search starts.
constexpr auto kTypingPause = std::chrono::seconds(1);

// The first item from `from` on, round past the last, whose name starts with typed.
int FindByName(std::string_view typed, int from, int count, const TypedSearch::NameOf& nameOf) {
  for (int i = 0; i < count; ++i) {
    const int item = (from + i) % count;
    if (BeginsIgnoringCase(nameOf(item), typed)) return item;
  }
  return -1;
}

}  // namespace

bool TypedSearch::Type(char c, Clock::Duration now, int count, const NameOf& nameOf, int& current) {
  if (typed_.empty() || now - lastTyped_ > kTypingPause) typed_.clear();
  lastTyped_ = now;
  if ((typed_.empty() && c == ' ') || count < 1) return false;
  typed_ += c;
  const bool first = typed_.size() == 1;
  int found = FindByName(typed_, first ? current + 1 : current, count, nameOf);
  if (found < 0 && !first && OneCharacterRepeated()) {
    typed_.pop_back();
    found = FindByName(typed_, current + 1, count, nameOf);
  }
  if (found < 0) {
    typed_.pop_back();
    return false;
  }
  current = found;
  return true;
}

bool TypedSearch::OneCharacterRepeated() const {
  return std::all_of(typed_.begin(), typed_.end(),
                     [this](char c) { return SameLetterIgnoringCase(c, typed_.front()); });
}

}  // namespace pk
