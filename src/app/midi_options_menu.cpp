#include "app/midi_options_menu.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "app/context.h"
#include "app/prompt_field.h"
#include "app/sample_audition_screen.h"
#include "base/hex.h"
#include "base/text.h"
#include "editor/field_engine.h"
#include "preset/preset_codec.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace pk {
namespace {

// The commands as hex SysEx. A prefix is completed with the digits chosen and its end.
struct BoardCommands {
  std::string_view factoryReset;
  std::string_view generalMidiOn;   // General MIDI System On, device 0
  std::string_view generalMidiOff;  // General MIDI System Off: the board's own mode
  std::string_view masterVolume;    // + volume byte + end
  std::string_view velocityCurve;   // + curve digit + parameterEnd
  std::string_view voiceBank;       // + bank digit + end
  std::string_view userOption;      // + option digit + "0" + switch digit + end
  std::string_view midiMode;        // + mode digit + parameterEnd
  std::string_view end;
  std::string_view parameterEnd;
};

constexpr BoardCommands kCommands{
    "F018040023F7", "F07E000901F7", "F07E000902F7",    "F018040014", "F01804000307010",
    "F01804001B0",  "F01804001D0",  "F01804000308010", "F7",         "00F7",
};

constexpr std::string_view kOutputOffText = "MIDI output is off: nothing sent.";

struct MenuLayout {
  std::string_view title;
  std::span<const std::string_view> items;
  int left;
  int top;
};

constexpr std::array<std::string_view, 9> kMainItems = {
    " 1. Reset WaveBlaster to factory defaults ", " 2. Set WaveBlaster to GM Mode            ",
    " 3. Set WaveBlaster to Proteus Mode       ", " 4. Set Master Volume                     ",
    " 5. Set Velocity Curve                    ", " 6. Select Voice Bank                     ",
    " 7. Set User definable Options            ", " 8. Set Midi Mode                         ",
    " 9. Audition Sample                       ",
};

constexpr std::array<std::string_view, 5> kVelocityCurveItems = {
    "1. Velocity Curve Off                 ", "2. Heavily weighted to low velocity   ",
    "3. Moderately weighted to low velocity", "4. Weighted to medium velocity        ",
    "5. Weighted to high velocity          ",
};

constexpr std::array<std::string_view, 4> kUserOptionItems = {
    "1. MPC Map (Default On)                     ",
    "2. MIDI Channel Prioritization (Default On) ",
    "3. Exclusive Drums (Default Off)            ",
    "4. Single Assign Drums (Default Off         ",
};

constexpr std::array<std::string_view, 5> kMidiModeItems = {
    "1. No Change             ",
    "2. Mode 1: Omni On, Poly  (Multi Mode)",
    "3. Mode 2, Omni On, Mono   (Omni Mode)",
    "4. Mode 3: Omni Off, Poly  (Poly mode)",
    "5. Mode 4, Omni Off, Mono  (Mono mode)",
};

constexpr MenuLayout kMainMenu{"WaveBlaster Control  ", kMainItems, 18, 10};
constexpr MenuLayout kVelocityCurveMenu{"Velocity Curve", kVelocityCurveItems, 25, 6};
constexpr MenuLayout kUserOptionMenu{"General Midi User Options", kUserOptionItems, 25, 6};
constexpr MenuLayout kMidiModeMenu{"Midi Mode", kMidiModeItems, 25, 6};

constexpr int kStartVolume = 100;
constexpr int kUpperPromptRow = 8;
constexpr int kPromptFieldColour = 15;
constexpr int kUserOptionRow = 12;

// Output off is said on the foot line: a notice, so that keys that send again add no
// window each. So is what was sent, since the board itself may show nothing.
void Send(Context& ctx, std::string_view hex, std::string_view what) {
  if (!ctx.midi.Enabled()) {
    ctx.foot.ShowNotice(kOutputOffText);
    return;
  }
  ctx.midi.SendHexString(hex);
  ctx.foot.ShowNotice("Sent: " + std::string(what));
}

// A menu item as the foot line names it: without its number, its "(Default ...)" and
// the blanks around them.
std::string ItemName(std::string_view item) {
  if (const auto dot = item.find(". "); dot != std::string_view::npos) item.remove_prefix(dot + 2);
  if (const auto note = item.find("(Default"); note != std::string_view::npos) {
    item = item.substr(0, note);
  }
  return std::string(TrimBlanks(item));
}

std::string Digit(int value) {
  return std::to_string(value);
}

// The menus keep their own list: F9 opens this menu from inside the shell's pick lists,
// which go on using the shared one afterwards.
int RunMenu(Context& ctx, const MenuLayout& layout) {
  MenuList items(1);
  items.insert(items.end(), layout.items.begin(), layout.items.end());
  const MenuControl menu{.count = static_cast<int>(layout.items.size()),
                         .left = layout.left,
                         .top = layout.top,
                         .numberKeys = 1,
                         .colours = {7, ctx.screen.colours.offset + 3}};
  return PopupMenu(ctx, items, layout.title, menu).choice;
}

// A one-line prompt window with its inside on row, columns left to right.
void DrawPromptWindow(Context& ctx, int background, int row, int left, int right) {
  const ColourPair colours = ctx.screen.SetColours({ctx.screen.colours.offset + 7, background});
  DrawWindow(ctx.screen, ctx.terminal, ctx.clock, {left, row, right, row}, "",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
}

void SetMasterVolume(Context& ctx) {
  DrawPromptWindow(ctx, 1, kUpperPromptRow, 8, 37);
  ctx.screen.MoveCursor(kUpperPromptRow, 10);
  ctx.screen.PrintText("Set Volume (1 - 127)");
  std::string value = ParamText(kStartVolume);
  for (;;) {
    Key pressed = key::kNone;
    const FieldExit exit =
        EditField(ctx, FieldKind::Plain, pressed, value, 1, 127, kUpperPromptRow, 31);
    if (exit == FieldExit::Esc) return;
    if (exit != FieldExit::Out) continue;
    if (pressed == key::kEnter) {
      // The first pair of the parameter form is the volume byte itself.
      Send(ctx,
           std::string(kCommands.masterVolume) + value.substr(0, 2) + std::string(kCommands.end),
           "Master volume " + std::to_string(HexLeadingDigitsValue(value.substr(0, 2))));
      return;
    }
  }
}

void SetVelocityCurve(Context& ctx) {
  const int curve = RunMenu(ctx, kVelocityCurveMenu);
  if (curve == 0) return;
  Send(
      ctx,
      std::string(kCommands.velocityCurve) + Digit(curve - 1) + std::string(kCommands.parameterEnd),
      "Velocity curve: " + ItemName(kVelocityCurveItems[static_cast<std::size_t>(curve - 1)]));
}

// A blank value is sent as it stands: the pair "0 " reads as 0.
void SelectVoiceBank(Context& ctx) {
  DrawPromptWindow(ctx, 0, kUpperPromptRow, 8, 37);
  std::string value = " ";
  if (PromptField(ctx, "Set Bank   (0 - 1)", kUpperPromptRow, 10, "10", value, kPromptFieldColour,
                  FieldExitKey::Enter) != FieldExitKey::Enter) {
    return;
  }
  Send(ctx, std::string(kCommands.voiceBank) + value + std::string(kCommands.end),
       "Voice bank " + std::string(value == "1" ? "1" : "0"));
}

void SetUserOption(Context& ctx) {
  const int option = RunMenu(ctx, kUserOptionMenu);
  if (option == 0) return;
  DrawPromptWindow(ctx, 0, kUserOptionRow, 30, 60);
  std::string value = " ";
  if (PromptField(ctx, "Select (1=On 0=Off): ", kUserOptionRow, 34, "01", value, kPromptFieldColour,
                  FieldExitKey::Enter) != FieldExitKey::Enter) {
    return;
  }
  Send(ctx,
       std::string(kCommands.userOption) + Digit(option) + "0" + value + std::string(kCommands.end),
       ItemName(kUserOptionItems[static_cast<std::size_t>(option - 1)]) +
           (value == "1" ? " on" : " off"));
}

void SetMidiMode(Context& ctx) {
  // Item 1 leaves the mode as it is.
  const int mode = RunMenu(ctx, kMidiModeMenu);
  if (mode < 2) return;
  Send(ctx, std::string(kCommands.midiMode) + Digit(mode - 1) + std::string(kCommands.parameterEnd),
       "MIDI mode: " + ItemName(kMidiModeItems[static_cast<std::size_t>(mode - 1)]));
}

}  // namespace

void MidiOptionsMenu(Context& ctx) {
  switch (RunMenu(ctx, kMainMenu)) {
    case 1:
      Send(ctx, kCommands.factoryReset, "Factory reset");
      break;
    case 2:
      Send(ctx, kCommands.generalMidiOn, "General MIDI on");
      break;
    case 3:
      Send(ctx, kCommands.generalMidiOff, "General MIDI off (board mode)");
      break;
    case 4:
      SetMasterVolume(ctx);
      break;
    case 5:
      SetVelocityCurve(ctx);
      break;
    case 6:
      SelectVoiceBank(ctx);
      break;
    case 7:
      SetUserOption(ctx);
      break;
    case 8:
      SetMidiMode(ctx);
      break;
    case 9:
      SampleAuditionScreen(ctx);
      break;
    default:
      break;
  }
}

}  // namespace pk
