#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "platform/keys.h"

namespace pk {

// Finding an item of a list by typing the start of its name, as in a file manager's list.
// Letters match in either case. A first character looks from the item after the current
// one; more characters typed within a second of the last narrow the search from the
// current one; the same character again goes on to the next item that starts with it.
// The search goes round past the last item.
// A character a search takes: typed, blank to "~".
constexpr bool IsTypedCharacter(Key pressed) {
  return pressed.IsTyped() && pressed.code >= ' ' && pressed.code <= '~';
}

// Names are found from their first character that is not a blank.
constexpr std::string_view SearchedName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : name.substr(first);
}

class TypedSearch {
 public:
  // The name of item 0 to count - 1.
  using NameOf = std::function<std::string_view(int item)>;

  // True when `current` moved to an item whose name starts with what was typed; false
  // (the caller rings the bell) when no name fits, and the character is dropped.
  bool Type(char c, Clock::Duration now, int count, const NameOf& nameOf, int& current);
  // A key other than a typed character ends the search.
  void Reset() { typed_.clear(); }
  // How many characters the current search holds (where a cursor stands in the name).
  int Length() const { return static_cast<int>(typed_.size()); }

 private:
  bool OneCharacterRepeated() const;

  std::string typed_;
  Clock::Duration lastTyped_{};
};

}  // namespace pk
