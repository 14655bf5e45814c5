/*
 * Builds a file picker on PopupMenu. The matches of prefix plus mask become fixed-width lines (the
 * name, then the details the level asks for) in items from index 1, and the menu gets a
 * find-by-name key over the found names. A chosen line is then replaced by the file's whole name.
 * ShowNoMatchingFiles saves the screen cells, shows a centred notice until a key is pressed, and
 * sets the cells back.
 */
#include "ui/file_pick_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/cp437.h"
#include "platform/file_system.h"
#include "ui/dialogs.h"
#include "ui/popup_menu.h"
#include "ui/ui_context.h"
#include "ui/window.h"

namespace pk {
namespace {

// The least width of the name column; longer names widen it up to the room left on the row.
constexpr int kNameWidth = 12;

// Keeps the matches in the order the search returns them; FindFirst and FindNext give 0 while a
// match was found, so no match gives an empty vector.
std::vector<FoundFile> ListFiles(const std::string& mask) {
  std::vector<FoundFile> found;
  FileSearch search;
  for (int more = search.FindFirst(mask); more == 0; more = search.FindNext()) {
    found.push_back(search.Found());
  }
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
  // Rounds up by 1024 until the number fits five digits, at most six times (K to E): 200,000,000
  // bytes gives 195313K, still six digits, so again 191M, shown as "  191M".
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

// Opens the file once for each listed line at detail level 5 and judges by its first byte alone.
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

std::string Line(const FoundFile& file, const std::string& directory, std::size_t nameWidth,
                 int detailLevel) {
  std::string line = NameField(file.name, nameWidth);
  if (detailLevel < 2 || detailLevel > 5) return line;
  char text[32];
  std::snprintf(text, sizeof text, " %02d/%02d/%02d", file.date.month, file.date.day,
                file.date.year % 100);
  line += text;
  if (detailLevel >= 3) {
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", file.time.hours, file.time.minutes,
                  file.time.seconds);
    line += text;
  }
  if (detailLevel >= 4) line += " " + SizeField(file.size);
  if (detailLevel >= 5) line += " " + Kind(directory + file.name);
  return line;
}

// The widths of the parts Line adds: 9 for the date, 9 more for the time, 7 for the size, 4 for
// the kind; they must follow Line's formats.
int DetailWidth(int detailLevel) {
  static constexpr int kWidths[] = {0, 0, 9, 18, 25, 29};
  return detailLevel >= 2 && detailLevel <= 5 ? kWidths[detailLevel] : 0;
}

}  // namespace

// Converted first so the width counts shown characters: an 18-character name in a 12 column keeps
// 11 and ends in "~"; shorter names are padded with blanks.
std::string NameField(const std::string& name, std::size_t width) {
  std::string shown = Utf8ToCp437(name);
  if (shown.size() > width) {
    shown.resize(width - 1);
    shown += '~';
  }
  shown.resize(width, ' ');
  return shown;
}

std::optional<MenuOutcome> FilePickList(UiContext& ctx, std::string_view title,
                                        const std::string& directoryPrefix, const std::string& mask,
                                        MenuList& items, MenuControl menu, int detailLevel,
                                        const MenuOwnKeys& own) {
  const std::string fullMask = directoryPrefix + mask;
  const std::vector<FoundFile> files = ListFiles(fullMask);
  if (files.empty()) return std::nullopt;
  // The kind is read from the file where the search found it.
  const std::string directory = fullMask.substr(0, fullMask.rfind('/') + 1);

  // Names longer than 12 widen the name column, as far as the screen allows.
  std::size_t longest = kNameWidth;
  for (const auto& file : files) longest = std::max(longest, Utf8ToCp437(file.name).size());
  // With the menu at column 10 and level 5, room is 79 - 10 - 29 = 40; the column never drops
  // below 12, even when room is less.
  const int room = 79 - menu.left - DetailWidth(detailLevel);
  const std::size_t nameWidth =
      std::min(longest, static_cast<std::size_t>(std::max(room, kNameWidth)));

  menu.count = static_cast<int>(files.size());
  items.resize(files.size() + 1);
  for (std::size_t i = 0; i < files.size(); ++i) {
    items[i + 1] = Line(files[i], directory, nameWidth, detailLevel);
  }
  MenuOwnKeys keys = own;
  // Captures files by reference, so it serves only during the PopupMenu call below.
  keys.findByName = [&files](int item) {
    return std::string_view(files[static_cast<std::size_t>(item)].name);
  };
  const MenuOutcome outcome = PopupMenu(ctx, items, title, menu, keys);
  // Items start at 1 and files at 0, hence choice - 1; on Esc the shown lines stay in items.
  if (outcome.choice != 0) {
    items[static_cast<std::size_t>(outcome.choice)] =
        files[static_cast<std::size_t>(outcome.choice - 1)].name;
  }
  return outcome;
}

void ShowNoMatchingFiles(UiContext& ctx) {
  constexpr std::string_view kText = "Sorry, no matching filenames found!";
  constexpr int kRow = 12;
  constexpr int kLeft = (kScreenColumns - static_cast<int>(kText.size())) / 2;
  // Saved before drawing so that the window and its shadow vanish when the cells are set back.
  const Grid saved = ctx.screen.Cells();
  const ColourPair colours = ctx.screen.DisplayColours({ctx.screen.colours.offset + 7, 1});
  // One blank either side of the text, inside the frame.
  DrawWindow(ctx.screen, ctx.terminal, ctx.clock,
             {kLeft - 1, kRow, kLeft + static_cast<int>(kText.size()), kRow}, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Shadow, colours});
  ctx.screen.PutText(kRow, kLeft, kText, Screen::Attribute(colours));
  Hold(ctx);
  ctx.screen.SetCells(saved);
}

}  // namespace pk
