#include "support/harness.h"

#include "app/global_keys.h"
#include "app/program.h"
#include "platform/cp437.h"

namespace pk::test {

Harness::Harness() {
  ctx.settings.programDirectory = "./";
  InstallGlobalKeys(ctx);
}

void Harness::Keys(std::initializer_list<std::string> codes) {
  for (const auto& code : codes) terminal.keys.push_back(code);
}

void Harness::Type(const std::string& text) {
  for (char c : text) terminal.keys.push_back(std::string(1, c));
}

void Harness::EnableMidi() {
  ctx.settings.dataPort = 0x330;
  ctx.midi.Attach(std::make_unique<CapturePort>(midiLog), 0x330);
}

bool Harness::Run() {
  return RunCode([&] { exitStatus = RunProgram(ctx); });
}

std::string Harness::Row(int row) const {
  return ctx.screen.RowText(row);
}

std::string Harness::RowTrimmed(int row) const {
  std::string codes = ctx.screen.RowCodes(row);
  while (!codes.empty() && (codes.back() == ' ' || codes.back() == '\0')) codes.pop_back();
  return Cp437ToUtf8(codes);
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
