#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/ui_harness.h"

namespace pk::test {

// Compares the screen with a stored screen text (a path under tests/, such as
// "app/golden/main_menu.txt"), row by row, trailing blanks left out.
// PK_UPDATE_GOLDEN=1 rewrites the stored text from the screen instead.
inline void ExpectGolden(const ScreenHarness& h, const std::string& name) {
  const std::string path = std::string(PK_SOURCE_DIR) + "/tests/" + name;
  if (std::getenv("PK_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path) << h.Dump();
    return;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::string line;
  for (int row = 1; row <= kScreenRows; ++row) {
    ASSERT_TRUE(std::getline(in, line)) << "stored screen ends before row " << row;
    EXPECT_EQ(h.RowTrimmed(row), line) << "row " << row;
  }
}

}  // namespace pk::test
