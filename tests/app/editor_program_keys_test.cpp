#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/audition_key.h"
#include "editor/editor_key.h"
#include "editor/field_engine.h"
#include "editor/page_fixture.h"
#include "platform/keys.h"
#include "support/harness.h"

// The program-wide keys (the program's own table) where the editor reads its keys: in
// its fields and wherever the user is on the preset page.
namespace pk {
namespace {

using test::Harness;
using test::PagePlaces;
using ProgramPageFixture = test::BasicPageFixture<Harness>;

constexpr int kChargePosition = 136;

struct Counts {
  int midiOptions = 0;
  int mixer = 0;
  int player = 0;
};

void CountHooks(Harness& h, Counts& counts) {
  // Each hook scribbles on the screen, which must come back where the screen is saved,
  // and saves into buffer 1 as every pop-up does.
  h.ctx.hooks.midiOptions = [&] {
    ++counts.midiOptions;
    h.ctx.screen.SaveScreen(1);
    h.ctx.screen.PutText(1, 1, "MIDI OPTIONS", 0x07);
  };
  h.ctx.hooks.runMixer = [&] {
    ++counts.mixer;
    h.ctx.screen.SaveScreen(1);
    h.ctx.screen.PutText(1, 1, "MIXER", 0x07);
  };
  h.ctx.hooks.playMidiFile = [&] { ++counts.player; };
}

TEST(FieldKeys, ProgramWideKeysInPlainAndLinkFields) {
  struct Case {
    Key pressed;
    bool link;
    bool configured;  // mixer and player commands set
    Counts calls;
    Key keyAfter;
    bool screenRestored;
  };
  using namespace key;
  const Case cases[] = {
      {kF9, false, false, {1, 0, 0}, kF9, true},
      {kF8, false, true, {0, 1, 0}, kNone, true},
      {kF8, false, false, {0, 0, 0}, kF8, true},
      {kShiftF2, false, true, {0, 0, 1}, kNone, true},
      {kShiftF2, false, false, {0, 0, 0}, kNone, true},
      {kF9, true, true, {0, 0, 0}, kF9, true},
      {kF8, true, true, {0, 0, 0}, kF8, true},
      {kShiftF2, true, true, {0, 0, 0}, kShiftF2, true},
  };
  for (const auto& c : cases) {
    Harness h;
    Counts counts;
    CountHooks(h, counts);
    if (c.configured) {
      h.ctx.settings.mixerCommand = "mixer";
      h.ctx.settings.playerCommand = "player";
    }
    h.ctx.editor.presetCount = 1;
    h.ctx.editor.presetList = {"", "1. One"};
    // An option page keeps the main page in buffer 1 while its fields are edited.
    h.ctx.screen.PutText(1, 1, "main page   ", 0x1F);
    h.ctx.screen.SaveScreen(1);
    h.ctx.screen.PutText(1, 1, "page title  ", 0x1F);
    h.Keys({c.pressed});
    FieldExit exit = FieldExit::Out;
    Key keyAfter = Typed('?');  // no key a field hands back
    std::string field = "0000";
    ASSERT_TRUE(h.RunCode([&] {
      if (c.link) {
        exit = EditLinkField(h.ctx, keyAfter, field, -1, 0, 10, 10);
      } else {
        exit = EditField(h.ctx, FieldKind::Plain, keyAfter, field, 0, 127, 10, 10);
      }
    }));
    const std::string what = "key " + std::to_string(c.pressed.code) +
                             (c.link ? " link" : " plain") + (c.configured ? " configured" : "");
    EXPECT_EQ(counts.midiOptions, c.calls.midiOptions) << what;
    EXPECT_EQ(counts.mixer, c.calls.mixer) << what;
    EXPECT_EQ(counts.player, c.calls.player) << what;
    EXPECT_EQ(keyAfter, c.keyAfter) << what;
    EXPECT_EQ(exit, FieldExit::None) << what;
    EXPECT_EQ(h.Text(1, 1, 12), "page title  ") << what;
    h.ctx.screen.RestoreScreen(1);
    EXPECT_EQ(h.Text(1, 1, 12), "main page   ") << what << ": buffer 1 kept";
  }
}

struct HookCalls {
  int midiOptions = 0;
  int mixer = 0;
  int player = 0;
  bool operator==(const HookCalls&) const = default;
};

// Each hook scribbles on the frame, out of the page's reach, and saves into buffer 1 as a
// pop-up does: only a screen kept around it comes back clean.
void CountPageHooks(Harness& h, HookCalls& calls) {
  auto scribble = [&h](int& count) {
    ++count;
    h.ctx.screen.SaveScreen(1);
    h.ctx.screen.PutText(24, 5, "SCRIBBLE", 0x07);
  };
  h.ctx.hooks.midiOptions = [&calls, scribble] { scribble(calls.midiOptions); };
  h.ctx.hooks.runMixer = [&calls, scribble] { scribble(calls.mixer); };
  h.ctx.hooks.playMidiFile = [&calls, scribble] { scribble(calls.player); };
  h.ctx.settings.mixerCommand = "mixer";
  h.ctx.settings.playerCommand = "player";
}

TEST(PresetPage, ProgramWideKeysRunWhereverTheUserIsAndKeepTheScreen) {
  struct Case {
    Key pressed;
    HookCalls calls;
  };
  using namespace key;
  const Case cases[] = {{kF9, {1, 0, 0}}, {kF8, {0, 1, 0}}, {kShiftF2, {0, 0, 1}}};
  for (const auto& place : PagePlaces()) {
    for (const auto& c : cases) {
      const std::string what = std::string(place.name) + " key " + std::to_string(c.pressed.code);
      ProgramPageFixture page(kChargePosition);
      HookCalls calls;
      CountPageHooks(page.h, calls);
      for (const Key k : place.keys) page.h.terminal.keys.push_back(k);
      EXPECT_FALSE(page.Run());
      const Grid before = page.h.ctx.screen.Cells();

      for (const Key k : place.keys) page.h.terminal.keys.push_back(k);
      page.h.Keys({c.pressed});
      EXPECT_FALSE(page.Run());
      EXPECT_EQ(calls, place.linkField ? HookCalls{} : c.calls) << what;
      EXPECT_TRUE(page.h.ctx.screen.Cells() == before) << what;
    }
  }
}

TEST(PresetPage, MixerAndPlayerKeysWaitForTheirPrograms) {
  ProgramPageFixture page(kChargePosition);
  HookCalls calls;
  CountPageHooks(page.h, calls);
  page.h.ctx.settings.mixerCommand.clear();
  page.h.ctx.settings.playerCommand.clear();
  page.h.Keys({key::kF8, key::kShiftF2, key::kAlt1, key::kF8, key::kShiftF2});
  EXPECT_FALSE(page.Run());
  EXPECT_EQ(calls, HookCalls{});
}

// A field of the menus (no preset in the editor) auditions as the menus do.
TEST(AuditionKey, WithOutputOffSaysSoUntilTheNextKeyAndWaitsForNothing) {
  Harness h;
  h.ctx.foot.SetBase("base");
  h.ctx.settings.playerCommand = "playmidi -q";
  h.ctx.settings.altMidArgument = "/opt/pk/BACH";
  for (const Key function : {key::kF1, key::kF2}) {
    Key pressed = function;
    AuditionKey(h.ctx, pressed);
    EXPECT_EQ(pressed, key::kNone);
    EXPECT_EQ(h.RowTrimmed(25), " MIDI output is off: nothing to play.") << function.code;
  }
  EXPECT_TRUE(h.clock.sleeps.empty());
  EXPECT_TRUE(h.runner.runs.empty());

  h.Keys({key::kEsc});
  ASSERT_TRUE(h.RunCode([&] { ReadEditorKey(h.ctx); }));
  EXPECT_EQ(h.RowTrimmed(25), " base");
}

}  // namespace
}  // namespace pk
