/*
 * Turns the lines of a MIDI port listing into a popup menu that starts with "none", lets the user
 * pick one, and returns the bare port name kept in the settings.
 */
#include "app/midi_port_list.h"

#include <algorithm>

#include "app/context.h"
#include "platform/cp437.h"
#include "ui/popup_menu.h"

namespace pk {
namespace {

constexpr int kLeft = 12;
constexpr int kTop = 8;
constexpr std::size_t kMaxItemWidth = 60;
constexpr std::string_view kNone = "none";

}  // namespace

std::string PortNameOfListing(const std::string& line) {
  // With no double blank, find gives npos and the whole line is the name: "Out1  system name"
  // gives "Out1".
  return line.substr(0, line.find("  "));
}

std::optional<std::string> PickMidiPort(Context& ctx, const std::vector<std::string>& listing,
                                        std::string_view title) {
  // The two lists run in parallel, with index 0 holding "none" in both, so a menu choice n maps to
  // names[n - 1].
  std::vector<std::string> names{std::string(kNone)};
  std::vector<std::string> shown{std::string(kNone)};
  for (const auto& line : listing) {
    names.push_back(PortNameOfListing(line));
    // The text is converted to CP437 before being cut to 60 characters.
    shown.push_back(Utf8ToCp437(line).substr(0, kMaxItemWidth));
  }
  std::size_t width = 0;
  for (const auto& text : shown) width = std::max(width, text.size());
  MenuList items(1);
  for (auto& text : shown) {
    // Every item is padded to the widest one, plus a blank on each side, so the highlight bar has
    // the same length on every row.
    text.resize(width, ' ');
    items.push_back(" " + text + " ");
  }
  const MenuControl menu{.count = static_cast<int>(shown.size()),
                         .left = kLeft,
                         .top = kTop,
                         .colours = {7, ctx.screen.colours.offset + 3}};
  const int choice = PopupMenu(ctx, items, title, menu).choice;
  // A choice of 0 or less means Esc. Choosing the first row returns the string "none" itself.
  if (choice <= 0) return std::nullopt;
  return names[static_cast<std::size_t>(choice - 1)];
}

}  // namespace pk
