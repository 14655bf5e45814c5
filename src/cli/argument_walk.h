#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pk {

// A walk over command-line words, shared by the program's own options and the
// sub-commands': a word that starts with '-' and is more than "-" is an option, until
// "--", which ends the options (and is no word itself); an option's value is the part
// after its first '=' or, taken on request, the next word, whatever it looks like.
// How option names are matched, and the messages, are the caller's.
class ArgumentWalk {
 public:
  explicit ArgumentWalk(std::span<const std::string> words) : words_(words) {}

  // Moves to the next word; false when there is none.
  bool Next();

  const std::string& Word() const { return words_[at_]; }
  bool IsOption() const { return isOption_; }
  // Of an option: the word up to its first '=', and what follows the '=' if there is one.
  std::string_view Name() const;
  std::optional<std::string_view> AttachedValue() const;

  // The word after the current one, taken as its value; nothing at the end.
  std::optional<std::string> TakeFollowing();

 private:
  std::span<const std::string> words_;
  std::size_t at_ = 0;
  bool started_ = false;
  bool optionsEnded_ = false;
  bool isOption_ = false;
};

}  // namespace pk
