#include "support/harness.h"

#include "app/global_keys.h"
#include "app/midi_setup.h"
#include "app/program.h"
#include "platform/cp437.h"

namespace pk::test {

Harness::Harness() {
  terminal.view = &ctx.screen;
  ctx.settings.programDirectory = "./";
  InstallGlobalKeys(ctx);
}

void Harness::Keys(std::initializer_list<Key> keys) {
  terminal.keys.insert(terminal.keys.end(), keys.begin(), keys.end());
}

void Harness::Type(std::string_view text) {
  for (char c : text) terminal.keys.push_back(key::Typed(c));
}

void Harness::EnableMidi() {
  ctx.settings.dataPort = 0x330;
  ctx.midi.Attach(std::make_unique<CapturePort>(midiLog), 0x330);
  ctx.foot.SetBase(MidiOutputFootText(ctx.midi));
}

bool Harness::Run() {
  // The foot line as the start-up leaves it.
  ctx.foot.SetBase(MidiOutputFootText(ctx.midi));
  return RunCode([&] { exitStatus = RunProgram(ctx); });
}

std::string Harness::Row(int row) const {
  return ctx.screen.RowText(row);
}

namespace {

std::string Trimmed(std::string codes) {
  while (!codes.empty() && (codes.back() == ' ' || codes.back() == '\0')) codes.pop_back();
  return Cp437ToUtf8(codes);
}

}  // namespace

std::string Harness::RowTrimmed(int row) const {
  return Trimmed(ctx.screen.RowCodes(row));
}

std::string Harness::ShownRow(int row) const {
  std::string codes;
  for (int column = 1; column <= kScreenColumns; ++column) {
    const auto at = static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1);
    codes.push_back(static_cast<char>(terminal.shown[at].character));
  }
  return Trimmed(codes);
}

std::string Harness::Text(int row, int column, int length) const {
  std::string codes;
  for (int c = column; c < column + length; ++c) {
    codes.push_back(static_cast<char>(ctx.screen.At(row, c).character));
  }
  return Cp437ToUtf8(codes);
}

int Harness::Attr(int row, int column) const {
  return ctx.screen.At(row, column).attribute;
}

std::string Harness::Dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) out += RowTrimmed(row) + "\n";
  return out;
}

}  // namespace pk::test
