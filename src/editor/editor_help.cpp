/*
 * Shows the preset editor's help window from sixteen fixed lines and two lines built each time it
 * opens. Each line is a row, a column and its text. Headings stand at column 7 and their points at
 * column 9. The two built lines fill rows 14 and 15, between the heading on row 13 and the undo
 * line on row 16.
 */
#include "editor/editor_help.h"

#include <array>
#include <string>
#include <string_view>

#include "editor/edit_context.h"
#include "ui/help_window.h"

namespace pk {
namespace {

constexpr char kQuote = '"';

// The two key lines are built from pieces so that the quotes stand exactly where they do.
std::string StepOneLine() {
  return std::string("- Pressing the ") + kQuote + "+ " + kQuote + "and " + kQuote + " - " +
         kQuote + " keys to increase or decrease by 1.";
}

std::string StepTenLine() {
  return std::string("- Pressing the ") + kQuote + "<-" + kQuote + " and " + kQuote + "->" +
         kQuote + "  keys to increase or decrease by 10.";
}

// Rows 14 and 15 are not in this table; EditorHelp supplies them with the step lines.
constexpr std::array<HelpLine, 16> kHelpLines = {{
    {4, 7, "You can select a Preset to edit by..."},
    {5, 9, "- Pressing the Page Up/Down keys, or ESCape once for the Preset"},
    {6, 9, "  picklist: there typing a name finds it, F5 copies, F6 pastes,"},
    {7, 9, "  F3 compares with the copy, F4 exports, ALT+Up/Down moves."},
    {8, 9, "- Pressing F7 in the bank list: the Library of every bank's presets."},
    {9, 7, "When you're editing a Preset, move from section to section by..."},
    {10, 9, "- pressing ALT+(Highlight key)."},
    {11, 7, "In each section, move from parameter to parameter by..."},
    {12, 9, "- pressing TAB/SHIFT+TAB and CURSOR UP/DOWN."},
    {13, 7, "You can change parameter values by:"},
    {16, 9, "- ALT+U or ALT+BACKSPACE undoes a change, ALT+R redoes it."},
    {17, 9, "- ALT+M mutates a little, ALT+J wildly, ALT+W morphs with F5's copy."},
    {18, 7, "At any time, press F1 or F2 to audition your new sound."},
    {19, 7, "Press F3 to hear the preset as stored, SHIFT+F3 to list its changes."},
    {20, 7, "Press ESCape twice to return to the main menu.  Each time you leave"},
    {21, 7, "a changed preset, you will be given the option to save or discard it."},
}};

}  // namespace

void EditorHelp(EditContext& ctx) {
  // The built strings are named locals, so they stay alive until ShowHelpWindow returns, whatever
  // HelpLine keeps of them.
  const std::string stepOne = StepOneLine(), stepTen = StepTenLine();
  const std::array<HelpLine, 2> made = {{{14, 9, stepOne}, {15, 9, stepTen}}};
  ShowHelpWindow(ctx, {0, 3}, kHelpLines, made);
}

}  // namespace pk
