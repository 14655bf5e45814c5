/*
 * Steps through the words one at a time and remembers whether "--" has ended the options. The
 * accessors read the current word. TakeFollowing consumes the next word, so the following Next
 * skips it.
 */
#include "cli/argument_walk.h"

namespace pk {

bool ArgumentWalk::Next() {
  for (;;) {
    // The first call stays on word 0, and later calls step past the current word; a second "--" is
    // an ordinary word.
    if (started_) ++at_;
    started_ = true;
    if (at_ >= words_.size()) return false;
    const std::string& word = words_[at_];
    if (!optionsEnded_ && word == "--") {
      optionsEnded_ = true;
      continue;
    }
    isOption_ = !optionsEnded_ && word.size() >= 2 && word[0] == '-';
    return true;
  }
}

std::string_view ArgumentWalk::Name() const {
  const std::string_view word = Word();
  return word.substr(0, word.find('='));
}

std::optional<std::string_view> ArgumentWalk::AttachedValue() const {
  const std::string_view word = Word();
  const auto equals = word.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return word.substr(equals + 1);
}

std::optional<std::string> ArgumentWalk::TakeFollowing() {
  if (at_ + 1 >= words_.size()) return std::nullopt;
  return words_[++at_];
}

}  // namespace pk
