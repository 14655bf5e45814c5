/*
 * Checks TypedSearch, which moves a list position to the next item whose name starts with the
 * letters typed so far, ignoring case. Type takes the character, the current time, the item count,
 * a name getter and the position. It returns whether a name fits and moves the position only then.
 */
#include "ui/typed_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace pk {
namespace {

using namespace std::chrono_literals;

// One typed character: what is typed, how long after the one before, and where the
// search must stand afterwards (-1: no name fits, the bell rings and nothing moves).
struct Stroke {
  char c;
  Clock::Duration after;
  int expected;
};

TEST(TypedSearch, FindsByTheStartOfTheNameAsTyped) {
  const std::vector<std::string> names = {"Bass", "banjo",  "Brass",   "Piano",
                                          "Pad",  "bass 2", "  Organ", "Pizz"};
  const auto nameOf = [&](int item) {
    return std::string_view(names[static_cast<std::size_t>(item)]);
  };
  // A first letter searches from the item after the current one and wraps round. Further letters
  // within the pause test the current item first. The same letter again steps on to the next item
  // starting with it, so "b" four times goes 1, 2, 5, 0. A letter that fits nothing is dropped, so
  // 'a' after 'x' still makes "pa".
  const struct {
    const char* what;
    int start;
    std::vector<Stroke> strokes;
  } cases[] = {
      {"a letter looks from the next item, in either case", 0, {{'b', 0ms, 1}}},
      {"more letters narrow from the current item", 0, {{'b', 0ms, 1}, {'R', 100ms, 2}}},
      {"narrowing keeps an item that still fits", 0, {{'p', 0ms, 3}, {'i', 10ms, 3}}},
      {"the same letter again goes on",
       0,
       {{'b', 0ms, 1}, {'b', 10ms, 2}, {'b', 10ms, 5}, {'b', 10ms, 0}}},
      {"the search goes round past the last", 6, {{'b', 0ms, 0}}},
      {"after a pause a new search starts", 0, {{'p', 0ms, 3}, {'b', 1100ms, 5}}},
      {"within the pause the letters add up", 0, {{'p', 0ms, 3}, {'a', 900ms, 4}}},
      {"no fit rings and keeps the place and the letters",
       0,
       {{'p', 0ms, 3}, {'x', 10ms, -1}, {'a', 10ms, 4}}},
      {"a blank does not start a search", 0, {{' ', 0ms, -1}}},
      {"a blank inside a name narrows",
       0,
       {{'b', 0ms, 1}, {'a', 10ms, 1}, {'s', 10ms, 5}, {'s', 10ms, 5}, {' ', 10ms, 5}}},
      {"a name is matched from its first character", 0, {{'o', 0ms, -1}}},
  };
  for (const auto& c : cases) {
    TypedSearch search;
    int current = c.start;
    // The clock starts at 5s and each stroke adds its delay: 900ms keeps the letters, while 1100ms
    // starts a new search.
    Clock::Duration now = 5s;
    for (const Stroke& stroke : c.strokes) {
      now += stroke.after;
      const int before = current;
      const bool found =
          search.Type(stroke.c, now, static_cast<int>(names.size()), nameOf, current);
      EXPECT_EQ(found, stroke.expected >= 0) << c.what << ": '" << stroke.c << "'";
      EXPECT_EQ(current, stroke.expected >= 0 ? stroke.expected : before)
          << c.what << ": '" << stroke.c << "'";
    }
  }
}

TEST(TypedSearch, AnEmptyListFindsNothing) {
  TypedSearch search;
  int current = 0;
  EXPECT_FALSE(search.Type(
      'a', 0s, 0, [](int) { return std::string_view("a"); }, current));
  EXPECT_EQ(current, 0);
}

}  // namespace
}  // namespace pk
