#include "app/configure_screen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "app/context.h"
#include "app/midi_port_list.h"
#include "app/prompt_field.h"
#include "base/text.h"
#include "config/settings_reader.h"
#include "config/settings_writer.h"
#include "sound/external_programs.h"
#include "ui/dialogs.h"
#include "ui/message_window.h"
#include "ui/window.h"

namespace pk {
namespace {

enum class Field {
  Video,
  Address,
  MidiOut,
  MidiIn,
  Mixer,
  DumpGap,
  Player,
  AltMid,
  MidDirectory,
  BankDirectory
};

struct FieldLayout {
  Field field;
  int row;
  std::string_view prompt;
  std::string_view allowed;  // empty: every printable character (Linux paths)
  int width;
  std::string_view fallback;  // suggested for an empty setting where it passes its check
};

constexpr int kPromptColumn = 10;
constexpr int kFieldColour = 15;
// Path fields hold this much so that long paths can be typed; they scroll in their width.
constexpr std::size_t kPathRoom = 240;

// The form's ring, in order.
constexpr std::array<FieldLayout, 10> kFields{{
    {Field::Video, 7, "Video Mode --- (B)right or (N)ormal", "BbNn", 1, ""},
    {Field::Address, 9, "SoundBlaster 16 MidiPort Address", "30", 3, ""},
    {Field::MidiOut, 10, "MIDI Out (Enter: pick a port)", "", 32, ""},
    {Field::Mixer, 11, "Mixer program path", "", 35, kDefaultMixerCommand},
    {Field::DumpGap, 12, "Pause after each dump sent (ms)", "0123456789", 4, ""},
    {Field::Player, 13, "MIDI file player path", "", 35, kDefaultPlayerCommand},
    {Field::MidiIn, 14, "MIDI In (Enter: pick a port)", "", 32, ""},
    {Field::AltMid, 15, "Alternate (F2) MIDI file", "", 32, "~/midi/bach.mid"},
    {Field::MidDirectory, 17, "Directory of other MID files", "", 32, "~/midi/"},
    // Blank: the current directory, as without a settings file.
    {Field::BankDirectory, 19, "Directory of .PBK patch files", "", 32, ""},
}};

constexpr Rect kFormInside{9, 6, 74, 20};
constexpr Rect kUhOhInside{20, 3, 65, 5};

int FieldColumn(const FieldLayout& layout) {
  return kPromptColumn + static_cast<int>(layout.prompt.size()) + 1;
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string Home() {
  const char* home = std::getenv("HOME");
  return home == nullptr ? std::string{} : std::string(home);
}

std::string WithoutTrailingSlash(std::string path) {
  if (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return path;
}

std::string SearchPath() {
  const char* searchPath = std::getenv("PATH");
  return searchPath == nullptr ? std::string{} : std::string(searchPath);
}

// A path field's value as it is saved, and the check it must pass first.
struct PathValue {
  std::string name;
  PathCheck check;
};

std::optional<PathValue> AsPath(Field field, std::string_view value) {
  switch (field) {
    case Field::Mixer:
    case Field::Player:
      return PathValue{ExpandHome(CleanFieldValue(value, false, ""), Home()), PathCheck::Program};
    case Field::AltMid:
      return PathValue{ExpandHome(CleanFieldValue(value, false, ".MID"), Home()),
                       PathCheck::MidiFile};
    case Field::MidDirectory:
    case Field::BankDirectory:
      return PathValue{
          ExpandHome(WithoutTrailingSlash(CleanFieldValue(value, false, "")), Home()),
          field == Field::MidDirectory ? PathCheck::MidiDirectory : PathCheck::BankDirectory};
    default:
      return std::nullopt;
  }
}

// A suggestion the form's own check would refuse would only stand in the way: it is
// offered where it exists.
std::string Suggestion(const FieldLayout& layout) {
  const auto path = AsPath(layout.field, layout.fallback);
  if (layout.fallback.empty() || !path) return std::string(layout.fallback);
  return CheckPath(path->name, path->check, SearchPath()).heading.empty()
             ? std::string(layout.fallback)
             : std::string{};
}

// aplaymidi takes ALSA's client:port number; other ports it cannot reach.
std::string DefaultPlayer(const std::string& midiOut) {
  std::string player(kDefaultPlayerCommand);
  if (midiOut.starts_with("alsa:")) player += " -p " + midiOut.substr(5);
  return player;
}

class Form {
 public:
  Form(Context& ctx, const MidiPortAccess& ports, const MidiInputAccess& inputs)
      : ctx_(ctx), ports_(ports), inputs_(inputs), saved_(ConfigValuesOf(ctx.settings)) {}

  void Run();

 private:
  std::string& SavedValue(Field field);
  std::string ShownValue(const FieldLayout& layout);
  FieldExitKey RunField(const FieldLayout& layout, std::string& value, bool keepValue);
  FieldExitKey RunPortField(const FieldLayout& layout);
  std::optional<std::string> PickPort(Field field);
  // Cleans and checks the value; true when it is accepted into the saved values.
  bool Accept(const FieldLayout& layout, std::string& value);
  bool Save();
  void ShowPort(const FieldLayout& layout);
  // The prompts print in these; pop-ups leave their own current.
  void UseFormColours();

  Context& ctx_;
  const MidiPortAccess& ports_;
  const MidiInputAccess& inputs_;
  ConfigValues saved_;
};

void Form::UseFormColours() {
  ctx_.screen.SetColours({ctx_.screen.colours.offset + 7, 0});
}

std::string& Form::SavedValue(Field field) {
  switch (field) {
    case Field::Video:
      return saved_.video;
    case Field::Address:
      return saved_.address;
    case Field::MidiOut:
      return saved_.midiOut;
    case Field::MidiIn:
      return saved_.midiIn;
    case Field::Mixer:
      return saved_.mixer;
    case Field::Player:
      return saved_.player;
    case Field::AltMid:
      return saved_.altMid;
    case Field::MidDirectory:
      return saved_.midDirectory;
    case Field::DumpGap:
      return saved_.dumpGap;
    case Field::BankDirectory:
      break;
  }
  return saved_.bankDirectory;
}

// What the field shows: the value saving would keep, or the suggestion for an empty one.
std::string Form::ShownValue(const FieldLayout& layout) {
  const std::string& saved = SavedValue(layout.field);
  switch (layout.field) {
    case Field::Video:
      return saved == "B" ? "B" : "N";
    case Field::Address:
      // Any value that turns output on is kept (a hand-edited "1" too), so that passing
      // through the field cannot turn output off.
      return saved.empty() || saved.find_first_not_of('0') == std::string::npos
                 ? "  0"
                 : std::string(3 - std::min<std::size_t>(saved.size(), 3), ' ') + saved;
    case Field::AltMid:
      return saved.empty() ? Suggestion(layout) : saved + ".mid";
    case Field::MidDirectory:
    case Field::BankDirectory:
      return saved.empty() ? Suggestion(layout) : saved + "/";
    case Field::Player:
      return saved.empty() ? DefaultPlayer(saved_.midiOut) : saved;
    case Field::DumpGap:
      return saved.empty() ? "0" : saved;
    default:
      return saved.empty() ? Suggestion(layout) : saved;
  }
}

FieldExitKey Form::RunField(const FieldLayout& layout, std::string& value, bool keepValue) {
  const bool isPath = layout.allowed.empty();
  if (!keepValue) value = ShownValue(layout);
  const auto width = static_cast<std::size_t>(layout.width);
  value = Padded(value, isPath ? std::max(kPathRoom, value.size()) : width);
  ctx_.screen.MoveCursor(layout.row, kPromptColumn);
  ctx_.screen.PrintText(layout.prompt);
  return EditTextField(ctx_, layout.allowed, value, layout.row, FieldColumn(layout), kFieldColour,
                       FieldExitKey::F10, layout.width);
}

void Form::ShowPort(const FieldLayout& layout) {
  const std::string& port = SavedValue(layout.field);
  // No input port is "none": receiving waits for one to be picked.
  std::string shown = !port.empty()                   ? port
                      : layout.field == Field::MidiIn ? "none"
                                                      : "(the first port found)";
  shown = Padded(shown.substr(0, static_cast<std::size_t>(layout.width)),
                 static_cast<std::size_t>(layout.width));
  const ColourPair colours = ctx_.screen.DisplayColours({0, 7});
  ctx_.screen.PutText(layout.row, FieldColumn(layout), shown, Screen::Attribute(colours));
}

std::optional<std::string> Form::PickPort(Field field) {
  if (field == Field::MidiOut) return PickMidiPort(ctx_, ports_.list(), "MIDI Out");
  auto chosen = PickMidiPort(ctx_, inputs_.list(), "MIDI In");
  if (chosen && IsNoPort(*chosen)) chosen->clear();
  return chosen;
}

// The port is never typed: Enter or the space bar open the list of ports. The other exit
// keys move through the ring as in every field.
FieldExitKey Form::RunPortField(const FieldLayout& layout) {
  ctx_.screen.MoveCursor(layout.row, kPromptColumn);
  ctx_.screen.PrintText(layout.prompt);
  const int savedRow = ctx_.screen.CursorRow();
  const int savedColumn = ctx_.screen.CursorColumn();
  const CursorShape savedShape = ctx_.screen.Cursor();
  FieldExitKey exit = FieldExitKey::Esc;
  while (true) {
    ShowPort(layout);
    ctx_.screen.MoveCursor(layout.row, FieldColumn(layout));
    ctx_.screen.SetCursorShape(CursorShape::Underline);
    const Key pressed = ctx_.terminal.WaitKey();
    if (pressed == key::kEnter || pressed == key::Typed(' ')) {
      const auto chosen = PickPort(layout.field);
      UseFormColours();
      if (chosen) {
        SavedValue(layout.field) = *chosen;
        exit = FieldExitKey::Enter;
        break;
      }
      continue;
    }
    if (const auto other = ExitKeyOf(pressed, FieldExitKey::F10)) {
      exit = *other;
      break;
    }
    ctx_.terminal.Bell();
  }
  ShowPort(layout);
  ctx_.screen.MoveCursor(savedRow, savedColumn);
  ctx_.screen.SetCursorShape(savedShape);
  return exit;
}

bool Form::Accept(const FieldLayout& layout, std::string& value) {
  std::string& saved = SavedValue(layout.field);
  const auto check = [&](const std::string& name, PathCheck kind) {
    return CheckPathField(ctx_, name, layout.width, layout.row, FieldColumn(layout), kind);
  };
  switch (layout.field) {
    case Field::Video:
      // A typed "b" means bright as much as "B" does.
      saved = UpperCase(std::string(TrimBlanks(value)));
      return true;
    case Field::Address:
      saved = std::string(TrimBlanks(value));
      return true;
    case Field::MidiOut:
    case Field::MidiIn:
      return true;
    case Field::DumpGap: {
      // Leading zeros dropped; no pause writes no line.
      const std::string digits(TrimBlanks(value));
      const auto first = digits.find_first_not_of('0');
      saved = first == std::string::npos ? "" : digits.substr(first);
      return true;
    }
    default:
      break;
  }
  const auto path = AsPath(layout.field, value);
  if (path) {
    value = path->name;
    if (!value.empty() && !check(value, path->check)) return false;
  }
  saved = value;
  return true;
}

bool Form::Save() {
  std::string text;
  std::string error;
  if (!WriteSettingsFile(ctx_.settings.programDirectory, saved_, text, error)) {
    ShowMessage(ctx_, "Settings", error);
    return false;
  }
  const Settings old = ctx_.settings;
  Settings base;
  base.programDirectory = old.programDirectory;
  ctx_.settings = ParseSettingsText(text, std::move(base));
  ctx_.screen.colours.offset = ctx_.settings.colourOffset;
  // The port given on the command line stays until the user chooses another one here.
  if (ctx_.settings.dataPort != old.dataPort || ctx_.settings.midiOut != old.midiOut) {
    const std::string problem = ConnectMidiOutput(ctx_, std::nullopt, ports_);
    if (!problem.empty()) ShowMessage(ctx_, "MIDI", problem);
  }
  // As for output: a port chosen here wins over the one of the command line.
  if (ctx_.settings.midiIn != old.midiIn) ctx_.midiInOption.reset();
  ctx_.midi.ResetMidiPort();
  ctx_.foot.ShowNotice("Settings saved in " + ctx_.settings.programDirectory +
                       std::string(kSettingsFileName));
  return true;
}

void Form::Run() {
  UseFormColours();
  const ColourPair colours = ctx_.screen.DisplayColours({ctx_.screen.colours.offset + 7, 0});
  DrawWindow(ctx_.screen, ctx_.terminal, ctx_.clock, kFormInside,
             "** Hit F10 to SAVE / ESC to Abort **",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
  std::string answer = " ";
  const FieldExitKey first =
      PromptField(ctx_, "Configure Patchkeeper (Y/N)", kFields[0].row, kPromptColumn, "YyNn",
                  answer, kFieldColour, FieldExitKey::F10);
  if (first == FieldExitKey::Esc || answer != "Y") return;

  std::size_t current = 0;
  std::string value;
  bool keepValue = false;  // after a refused check the field shows what was typed
  while (true) {
    const FieldLayout& layout = kFields[current];
    const bool isPort = layout.field == Field::MidiOut || layout.field == Field::MidiIn;
    const FieldExitKey exit = isPort ? RunPortField(layout) : RunField(layout, value, keepValue);
    keepValue = false;
    if (exit == FieldExitKey::Esc) return;
    if (!Accept(layout, value)) {
      keepValue = true;
      continue;
    }
    if (exit == FieldExitKey::F10) {
      if (Save()) return;
      continue;
    }
    if (exit == FieldExitKey::ShiftTab || exit == FieldExitKey::Up) {
      current = (current + kFields.size() - 1) % kFields.size();
    } else {
      current = (current + 1) % kFields.size();
    }
  }
}

}  // namespace

void ConfigureScreen(Context& ctx, const MidiPortAccess& ports, const MidiInputAccess& inputs) {
  const Grid shown = ctx.screen.Cells();
  Form(ctx, ports, inputs).Run();
  ctx.screen.SetCells(shown);
}

bool CheckPathField(Context& ctx, const std::string& name, int width, int row, int column,
                    PathCheck check) {
  // The field shows the name as the check takes it: the file with its extension, the
  // directory with its slash.
  std::string shown = name;
  if (check == PathCheck::MidiFile) shown = AltMidiPath(name);
  if (check == PathCheck::MidiDirectory || check == PathCheck::BankDirectory) shown += "/";
  if (shown.size() < static_cast<std::size_t>(width)) {
    ctx.screen.PutText(row, column, Padded(shown, static_cast<std::size_t>(width)),
                       Screen::Attribute(ctx.screen.DisplayColours({0, 7})));
  }
  const PathProblem problem = CheckPath(name, check, SearchPath());
  if (problem.heading.empty()) return true;
  const Grid saved = ctx.screen.Cells();
  const ColourPair colours = ctx.screen.SetColours({ctx.screen.colours.offset + 7, 4});
  DrawWindow(ctx.screen, ctx.terminal, ctx.clock, kUhOhInside, "Uh-Oh!",
             {FrameStyle::DoubleTopAndBottom, WindowFlags::Grow | WindowFlags::Shadow, colours});
  const auto attribute = Screen::Attribute(colours);
  const std::array<std::string, 3> lines = {problem.heading, problem.name,
                                            "Please re-enter or leave this field blank."};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = lines[i].substr(0, static_cast<std::size_t>(kUhOhInside.Width() - 1));
    ctx.screen.PutText(kUhOhInside.top + static_cast<int>(i), kUhOhInside.left + 1, line,
                       attribute);
  }
  Hold(ctx);
  ctx.screen.SetCells(saved);
  ctx.screen.SetColours({ctx.screen.colours.offset + 7, 0});
  return false;
}

}  // namespace pk
