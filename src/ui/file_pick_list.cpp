#include "ui/file_pick_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/context.h"
#include "ui/cp437.h"
#include "ui/popup_menu.h"

namespace pk {
namespace {

constexpr int kNameWidth = 12;

// One file found by the search; times are local.
struct FoundFile {
  std::string name;
  std::string path;
  std::uint64_t size = 0;
  std::tm time{};
};

char Fold(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool Matches(std::string_view name, std::string_view mask) {
  if (mask.empty()) return name.empty();
  if (mask.front() == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(name.substr(skip), mask.substr(1))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  if (mask.front() != '?' && Fold(mask.front()) != Fold(name.front())) return false;
  return Matches(name.substr(1), mask.substr(1));
}

// Regular files that are not hidden, matching the mask, sorted by name ignoring case.
std::vector<FoundFile> ListFiles(const std::string& mask) {
  std::vector<FoundFile> found;
  const auto slash = mask.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : mask.substr(0, slash + 1);
  const std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
  if (pattern.empty()) return found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.' || !Matches(name, pattern)) continue;
    struct stat info {};
    const std::string path = it->path().string();
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    FoundFile file{name, path, static_cast<std::uint64_t>(info.st_size), {}};
    localtime_r(&info.st_mtime, &file.time);
    found.push_back(std::move(file));
  }
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
    const auto less = [](char x, char y) { return Fold(x) < Fold(y); };
    if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                     less)) {
      return true;
    }
    if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(),
                                     less)) {
      return false;
    }
    return a.name < b.name;
  });
  return found;
}

// Six columns for any size: bytes up to 999999, then whole kilo-, mega-, gigabytes
// (powers of 1024, rounded up) with their letter, such as " 1954K".
std::string SizeField(std::uint64_t size) {
  char text[32];
  if (size < 1'000'000) {
    std::snprintf(text, sizeof text, "%6llu", static_cast<unsigned long long>(size));
    return text;
  }
  const char* units = "KMGTPE";
  std::uint64_t scaled = size;
  int unit = -1;
  do {
    scaled = (scaled + 1023) / 1024;
    ++unit;
  } while (scaled >= 100'000 && unit < 5);
  std::snprintf(text, sizeof text, "%5llu%c", static_cast<unsigned long long>(scaled), units[unit]);
  return text;
}

std::string Kind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char first = 0;
  if (!in.get(first)) return "---";  // empty or unreadable: nothing to tell from
  switch (static_cast<unsigned char>(first)) {
    case 128:
      return "IBM";
    case '%':
    case 'S':
    case 's':
    case '\r':
      return "ASC";
    default:
      return "MAC";
  }
}

// The shown form of a name, code page 437, fitted to the name column: names longer than
// the column end in "~".
std::string NameField(const std::string& name, std::size_t width) {
  std::string shown = Utf8ToCp437(name);
  if (shown.size() > width) {
    shown.resize(width - 1);
    shown += '~';
  }
  shown.resize(width, ' ');
  return shown;
}

std::string Line(const FoundFile& file, std::size_t nameWidth, int detailLevel) {
  std::string line = NameField(file.name, nameWidth);
  if (detailLevel < 2 || detailLevel > 5) return line;
  char text[32];
  std::snprintf(text, sizeof text, " %02d/%02d/%02d", file.time.tm_mon + 1, file.time.tm_mday,
                (file.time.tm_year + 1900) % 100);
  line += text;
  if (detailLevel >= 3) {
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", file.time.tm_hour, file.time.tm_min,
                  file.time.tm_sec);
    line += text;
  }
  if (detailLevel >= 4) line += " " + SizeField(file.size);
  if (detailLevel >= 5) line += " " + Kind(file.path);
  return line;
}

int DetailWidth(int detailLevel) {
  static constexpr int kWidths[] = {0, 0, 9, 18, 25, 29};
  return detailLevel >= 2 && detailLevel <= 5 ? kWidths[detailLevel] : 0;
}

}  // namespace

int FilePickList(Context& ctx, std::string_view title, const std::string& directoryPrefix,
                 const std::string& mask, MenuList& items, MenuControl& menu, int detailLevel) {
  const std::vector<FoundFile> files = ListFiles(directoryPrefix + mask);
  if (files.empty()) return 0;

  // Names longer than 12 widen the name column, as far as the screen allows.
  std::size_t longest = kNameWidth;
  for (const auto& file : files) longest = std::max(longest, Utf8ToCp437(file.name).size());
  const int room = 79 - menu.left - DetailWidth(detailLevel);
  const std::size_t nameWidth =
      std::min(longest, static_cast<std::size_t>(std::max(room, kNameWidth)));

  menu.count = static_cast<int>(files.size());
  items.resize(files.size() + 1);
  for (std::size_t i = 0; i < files.size(); ++i) {
    items[i + 1] = Line(files[i], nameWidth, detailLevel);
  }
  PopupMenu(ctx, items, title, menu);
  if (menu.choice != 0)
    items[static_cast<std::size_t>(menu.choice)] =
        files[static_cast<std::size_t>(menu.choice - 1)].name;
  return -1;
}

}  // namespace pk
