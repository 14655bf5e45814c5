#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "support/fakes.h"
#include "ui/ui_context.h"

namespace pk::test {

// The outside things a headless context runs against, made before the context that
// takes them.
struct HeadlessOutside {
  HeadlessTerminal terminal;
  FakeClock clock;
  FakeRunner runner;
};

// The key script and the screen's rows, the same in the harness of every layer.
class ScreenHarness : public HeadlessOutside {
 public:
  // Queues keys; Type queues each character of the text as a typed key.
  void Keys(std::initializer_list<Key> keys);
  void Type(std::string_view text);

  // Runs a piece of code of the layer until it ends (true) or the key script runs out.
  template <typename F>
  bool RunCode(F&& code) {
    try {
      code();
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  // Screen access, rows and columns 1-based.
  std::string Row(int row) const;         // the row as UTF-8, trailing blanks kept
  std::string RowTrimmed(int row) const;  // without trailing blanks
  std::string Text(int row, int column, int length) const;
  std::string ShownRow(int row) const;  // as the terminal last showed it, trimmed
  int Attr(int row, int column) const;
  std::string Dump() const;  // all 25 rows, one per line

 protected:
  // The screen read from and shown by the terminal.
  void Show(const Screen& screen);

 private:
  const Screen* screen_ = nullptr;
};

// A context of one layer (UiContext, SoundContext, EditContext, Context) on the fakes:
//
//   UiHarness h;
//   h.Keys({key::kDown, key::kEnter});
//   h.RunCode([&] { PopupMenu(h.ctx, items, "Pick", menu); });
//   EXPECT_EQ(h.Row(12), "...");
template <typename Ctx>
class LayerHarness : public ScreenHarness {
 public:
  LayerHarness() { Show(ctx.screen); }
  LayerHarness(const LayerHarness&) = delete;
  LayerHarness& operator=(const LayerHarness&) = delete;

  Ctx ctx = MakeContext();

 private:
  Ctx MakeContext() {
    if constexpr (std::is_constructible_v<Ctx, Terminal&, Clock&, ProcessRunner&>) {
      return Ctx(terminal, clock, runner);
    } else {
      return Ctx(terminal, clock);
    }
  }
};

using UiHarness = LayerHarness<UiContext>;

}  // namespace pk::test
