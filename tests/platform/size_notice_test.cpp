#include "platform/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

TEST(SizeNotice, WrapsAtBlanksAndShowsTheNeededSizeFirst) {
  struct Case {
    int columns, rows;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {79, 25, {"80x25 needed (now 79x25). Please enlarge the terminal."}},
      {20, 5, {"80x25 needed (now", "20x5). Please", "enlarge the", "terminal."}},
      {20, 2, {"80x25 needed (now", "20x2). Please"}},  // cut to the rows there are
      {12, 1, {"80x25 needed"}},
      {4, 3, {"80x2", "5", "need"}},  // a word wider than the window is cut
      {0, 10, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SizeNotice(80, 25, c.columns, c.rows), c.lines) << c.columns << "x" << c.rows;
  }
}

}  // namespace
}  // namespace pk
