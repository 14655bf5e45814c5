#pragma once

#include <string>
#include <vector>

namespace pk {

// The lines that ask for a larger terminal, wrapped at blanks to `columns` and cut to
// `rows`. The needed size comes first, so that even a tiny window shows it.
std::vector<std::string> SizeNotice(int neededColumns, int neededRows, int columns, int rows);

}  // namespace pk
