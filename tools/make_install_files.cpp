// Makes the manual page and the bash completion from their hand-written parts and the
// program's own help, so that they cannot drift from it:
//   pk_make_install_files PAGE.in PAGE COMPLETION.in COMPLETION
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "completion_table.h"
#include "manual_page.h"

namespace {

bool Make(const char* from, const char* to, std::string (*make)(std::string_view)) {
  std::ifstream in(from, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "pk_make_install_files: cannot read " << from << "\n";
    return false;
  }
  const std::string made = make(text.str());
  if (made.empty()) {
    std::cerr << "pk_make_install_files: " << from << " lacks a mark line\n";
    return false;
  }
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << made;
  out.close();
  if (!out) std::cerr << "pk_make_install_files: cannot write " << to << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: pk_make_install_files PAGE.in PAGE COMPLETION.in COMPLETION\n";
    return 2;
  }
  const bool page = Make(argv[1], argv[2], pk::ManualPage);
  const bool completion = Make(argv[3], argv[4], pk::CompletionScript);
  return page && completion ? 0 : 1;
}
