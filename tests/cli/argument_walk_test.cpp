#include "cli/argument_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

// Each word as the walk sees it: "-x" an option, "x" a word.
std::vector<std::string> Seen(const std::vector<std::string>& words) {
  std::vector<std::string> seen;
  ArgumentWalk walk(words);
  while (walk.Next())
    seen.push_back((walk.IsOption() ? "-" : "") + std::string("<") + walk.Word() + ">");
  return seen;
}

TEST(ArgumentWalk, OptionsUntilTheDoubleDash) {
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{}, {}},
      {{"a", "-b", "--c=d"}, {"<a>", "-<-b>", "-<--c=d>"}},
      {{"-", "--", "-b", "--"}, {"<->", "<-b>", "<-->"}},
      {{"--", "--"}, {"<-->"}},
      {{"=", "-="}, {"<=>", "-<-=>"}},
  };
  for (const auto& [words, seen] : cases) EXPECT_EQ(Seen(words), seen) << words.size();
}

TEST(ArgumentWalk, AnOptionsValueIsAfterTheFirstEqualsOrTheNextWord) {
  const std::vector<std::string> words = {"--out=a=b", "--out", "--json", "-o"};
  ArgumentWalk walk(words);
  ASSERT_TRUE(walk.Next());
  EXPECT_EQ(walk.Name(), "--out");
  EXPECT_EQ(walk.AttachedValue(), "a=b");
  ASSERT_TRUE(walk.Next());
  EXPECT_EQ(walk.Name(), "--out");
  EXPECT_FALSE(walk.AttachedValue().has_value());
  // Taken as the value even though it looks like an option, and then not walked again.
  EXPECT_EQ(walk.TakeFollowing(), "--json");
  ASSERT_TRUE(walk.Next());
  EXPECT_EQ(walk.Word(), "-o");
  EXPECT_FALSE(walk.TakeFollowing().has_value());
  EXPECT_FALSE(walk.Next());
}

}  // namespace
}  // namespace pk
