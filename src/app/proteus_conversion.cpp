/*
 * Converts a Proteus bank chosen from the bank directory into a bank file and a name file in the
 * current directory, then reports success and any damaged blocks that were left out. The read, the
 * conversion and the two writes run in this order. The first failure shows its message and stops
 * the rest, so a failed bank write leaves the name file unwritten.
 */
#include "app/proteus_conversion.h"

#include <filesystem>
#include <string>

#include "app/context.h"
#include "app/shell_dialogs.h"
#include "midi/port_message.h"
#include "platform/file_system.h"
#include "preset/proteus_convert.h"
#include "ui/dialogs.h"
#include "ui/message_window.h"
#include "ui/window.h"

namespace pk {
namespace {

constexpr std::string_view kTitle = "XR Files";

// The written files' place, told after " Done! " since it is the current directory.
std::string CurrentDirectory() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  // When the current directory cannot be read, "." is reported instead, so the notice still names
  // a place.
  return ec ? std::string(".") : here.string();
}

bool WriteOutput(Context& ctx, const std::string& name, std::string_view bytes) {
  std::string error;
  // The file name leads the message, so the user knows which of the two outputs was not written.
  if (WriteFileAtomically(name, bytes, error)) return true;
  ShowMessage(ctx, kTitle, name + " was not written. " + FullSentence(error));
  return false;
}

void ShowDone(Context& ctx, const std::string& bankName, const std::string& nameFileName) {
  Screen& screen = ctx.screen;
  const ColourPair colours = screen.SetColours({screen.colours.offset + 7, 0});
  DrawWindow(screen, ctx.terminal, ctx.clock, {31, 12, 37, 12}, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
  screen.MoveCursor(12, 31);
  screen.PrintText(" Done! ");
  ctx.foot.ShowNotice(bankName + " and " + nameFileName + " written to " + CurrentDirectory());
  // The notice is dropped once Hold returns, so it does not stay on the foot line.
  Hold(ctx);
  ctx.foot.DropNotice();
}

}  // namespace

void ConvertProteusBank(Context& ctx) {
  const auto chosen = PickBankFile(ctx, kTitle);
  if (!chosen) return;
  std::string input;
  std::string error;
  if (!ReadWholeFile(ctx.settings.bankDirectory + *chosen, input, error)) {
    ShowMessage(ctx, kTitle, FullSentence(error));
    return;
  }
  const std::string base(BankBaseName(*chosen));
  const ConvertedBank converted = ConvertProteusBytes(input, base);
  const std::string bankName = base + ".PKB";
  const std::string nameFileName = base + ".INI";
  if (!WriteOutput(ctx, bankName, converted.bank)) return;
  if (!WriteOutput(ctx, nameFileName, converted.nameFile)) return;
  ShowDone(ctx, bankName, nameFileName);
  if (!converted.leftOut.empty()) {
    std::string text = "Left out, damaged:";
    for (const std::string& block : converted.leftOut) text += " " + block + ";";
    // Each block name was followed by ";", so the last one becomes the closing full stop: blocks A
    // and B give "Left out, damaged: A; B.".
    text.back() = '.';
    ShowMessage(ctx, "Convert", text);
  }
}

}  // namespace pk
