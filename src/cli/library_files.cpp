/*
 * Builds a library from named paths. AddBankPaths sends each directory to AddBankDirectory, which
 * feeds every match of the bank mask to AddBankFile, and sends every other path straight to
 * AddBankFile.
 */
#include "cli/library_files.h"

#include <filesystem>
#include <system_error>

#include "platform/file_system.h"
#include "preset/bank_scan.h"

namespace pk {

void AddBankDirectory(Library& library, const std::string& prefix,
                      std::vector<LeftOutBank>& leftOut) {
  FileSearch search;
  // FindFirst and FindNext give 0 while a match is found, so a directory with no match, or one
  // that cannot be listed, adds nothing.
  for (int more = search.FindFirst(prefix + std::string(kBankFileMask)); more == 0;
       more = search.FindNext()) {
    AddBankFile(library, prefix + search.Found().name, leftOut);
  }
}

bool AddBankFile(Library& library, const std::string& path, std::vector<LeftOutBank>& leftOut) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(path, bytes, error)) {
    leftOut.push_back({path, error});
    return false;
  }
  if (!AddBank(library, path, std::move(bytes))) {
    leftOut.push_back({path, path + ": holds no preset dump"});
    return false;
  }
  return true;
}

bool AddBankPaths(Library& library, const std::vector<std::string>& paths,
                  std::vector<LeftOutBank>& leftOut) {
  bool allRead = true;
  for (const std::string& path : paths) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
      // "banks" and "banks/" both become the prefix "banks/", and found names are appended to it.
      AddBankDirectory(library, path.ends_with('/') ? path : path + "/", leftOut);
    } else if (!AddBankFile(library, path, leftOut)) {
      // Banks a directory leaves out go to leftOut but do not clear allRead.
      allRead = false;
    }
  }
  return allRead;
}

}  // namespace pk
