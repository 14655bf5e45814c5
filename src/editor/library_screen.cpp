/*
 * Reads every bank of the bank directory into one library and shows its presets in a pop-up menu
 * that can switch to a same-sound view. Each view is a list of indexes into library.presets and is
 * rebuilt, with its menu lines, on every pass of the loop. The menu's own keys act from inside it:
 * F5 copies a preset without closing, and F3 sets a flag that closes the menu to switch views. The
 * last highlighted library index carries across a switch, so the same preset stays highlighted
 * when the other view holds it.
 */
#include "editor/library_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "cli/library_files.h"
#include "editor/edit_context.h"
#include "editor/preset_list_keys.h"
#include "preset/preset_library.h"
#include "ui/file_pick_list.h"
#include "ui/message_window.h"
#include "ui/popup_menu.h"
#include "ui/typed_search.h"

namespace pk {
namespace {

constexpr std::array kLibraryKeys = {key::kF3, key::kF5};
constexpr std::size_t kBankNameWidth = 12;
// Where the list stands: where the bank list stands, which it replaces.
constexpr MenuControl kListPlace{.left = 11, .top = 10, .colours = {7, 1}};

// The presets a list shows, as indexes into the library, and for the same-sound list the
// size of each one's group.
struct LibraryView {
  std::vector<std::size_t> presets;
  std::vector<std::size_t> groupSizes;
};

LibraryView WholeLibrary(const Library& library) {
  LibraryView view;
  view.presets.resize(library.presets.size());
  for (std::size_t i = 0; i < view.presets.size(); ++i) view.presets[i] = i;
  return view;
}

LibraryView SameSoundView(const Library& library) {
  LibraryView view;
  for (const std::vector<std::size_t>& group : SameSoundGroups(library)) {
    view.presets.insert(view.presets.end(), group.begin(), group.end());
    // groupSizes gets one entry per preset, its group's size: groups of 3 and 2 give five indexes
    // and sizes {3, 3, 3, 2, 2}.
    view.groupSizes.insert(view.groupSizes.end(), group.size(), group.size());
  }
  return view;
}

std::string BankFileOf(const Library& library, const LibraryPreset& preset,
                       const std::string& directory) {
  // Strips the directory prefix by its length alone, so each bank path must start with directory.
  return library.banks[preset.bank].path.substr(directory.size());
}

MenuList Lines(const Library& library, const LibraryView& view, const std::string& directory) {
  MenuList lines(1);
  lines.reserve(view.presets.size() + 1);
  for (std::size_t i = 0; i < view.presets.size(); ++i) {
    const LibraryPreset& preset = library.presets[view.presets[i]];
    char position[16];
    // Position 7 becomes "    7  ": a space, the number right-aligned in four places, then two
    // spaces.
    std::snprintf(position, sizeof position, " %4d  ", preset.position);
    std::string line =
        NameField(BankFileOf(library, preset, directory), kBankNameWidth) + position + preset.name;
    if (!view.groupSizes.empty()) line += "  " + std::to_string(view.groupSizes[i]) + " alike";
    lines.push_back(std::move(line));
  }
  return lines;
}

// No left-out banks give the key names alone; 3 give "3 banks not read  F3 Same sound  F5 Copy".
std::string Marker(std::size_t leftOut) {
  std::string marker = "F3 Same sound  F5 Copy";
  if (leftOut == 1) marker = "1 bank not read  " + marker;
  if (leftOut > 1) marker = std::to_string(leftOut) + " banks not read  " + marker;
  return marker;
}

// The dump must fit in DumpBytes; a shorter one leaves the remaining bytes zero.
DumpBytes BytesOf(std::string_view dump) {
  DumpBytes bytes{};
  std::transform(dump.begin(), dump.end(), bytes.begin(),
                 [](char c) { return static_cast<std::uint8_t>(c); });
  return bytes;
}

}  // namespace

std::optional<LibraryChoice> LibraryScreen(EditContext& ctx) {
  const std::string& directory = ctx.settings.bankDirectory;
  Library library;
  std::vector<LeftOutBank> leftOut;
  {
    const FootActivity reading(ctx.foot, "Reading the banks...");
    // Presented before the read, which may take a while, so the notice shows during it; it ends
    // with this scope.
    ctx.terminal.Present();
    AddBankDirectory(library, directory, leftOut);
  }
  if (library.presets.empty()) {
    ShowMessage(ctx, "Library",
                "No bank in " + (directory.empty() ? std::string("this directory") : directory) +
                    " holds a preset dump.");
    return std::nullopt;
  }
  ctx.foot.SetMarker(Marker(leftOut.size()));
  bool sameSound = false;
  std::size_t highlighted = 0;  // into library.presets
  std::optional<LibraryChoice> choice;
  for (bool open = true; open;) {
    const LibraryView view = sameSound ? SameSoundView(library) : WholeLibrary(library);
    // Only the same-sound view can be empty here, since an empty library returned above, so the
    // loop retries with the whole library.
    if (view.presets.empty()) {
      ctx.foot.ShowNotice("No two presets have the same sound.");
      sameSound = false;
      continue;
    }
    const auto shown = std::find(view.presets.begin(), view.presets.end(), highlighted);
    const int count = static_cast<int>(view.presets.size());
    const auto nameOf = [&](int item) {
      return SearchedName(library.presets[view.presets[static_cast<std::size_t>(item)]].name);
    };
    bool switchList = false;
    const auto act = [&](Key pressed, int item) {
      // item is 1-based, like chosen below.
      const LibraryPreset& preset =
          library.presets[view.presets[static_cast<std::size_t>(item - 1)]];
      if (pressed == key::kF3) {
        switchList = true;
      } else if (pressed == key::kF5) {
        CopyPreset(ctx.editor, ctx.foot, BytesOf(library.Dump(preset)),
                   BankFileOf(library, preset, directory));
      }
      return item;
    };
    MenuOwnKeys own;
    own.keys = kLibraryKeys;
    own.act = act;
    own.findByName = nameOf;
    // Starts on the highlighted preset when this view holds it, else on the first line.
    own.firstItem =
        shown == view.presets.end() ? 1 : static_cast<int>(shown - view.presets.begin()) + 1;
    own.closes = [&] { return switchList; };
    MenuControl menu = kListPlace;
    menu.count = count;
    const int chosen = PopupMenu(ctx, Lines(library, view, directory),
                                 sameSound ? "Same Sound" : "Library", menu, own)
                           .choice;
    if (switchList) {
      // The preset under the cursor when F3 closed the menu is the one to highlight in the other
      // view.
      highlighted = view.presets[static_cast<std::size_t>(chosen - 1)];
      sameSound = !sameSound;
    } else if (chosen == 0) {
      open = sameSound;  // Esc in the same-sound list goes back to the whole library
      sameSound = false;
    } else {
      const LibraryPreset& preset =
          library.presets[view.presets[static_cast<std::size_t>(chosen - 1)]];
      choice = LibraryChoice{BankFileOf(library, preset, directory), preset.position};
      open = false;
    }
  }
  ctx.foot.SetMarker("");
  return choice;
}

}  // namespace pk
