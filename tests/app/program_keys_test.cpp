/*
 * Checks which program keys ServeProgramKey takes in each ProgramKeyScope, and which hook it runs.
 * Serve builds a harness whose five hooks only record a name in Served::ran, optionally sets the
 * player and mixer commands, and returns the taken flag together with that name.
 */
#include "ui/program_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace pk {
namespace {

// Which hook a key ran: "F1", "F2", "player", "mixer", "options" or "" for none.
struct Served {
  bool taken = false;
  std::string ran;
};

Served Serve(Key pressed, ProgramKeyScope scope, bool configured) {
  test::Harness h;
  if (configured) {
    h.ctx.settings.playerCommand = "player";
    h.ctx.settings.mixerCommand = "mixer";
  }
  Served served;
  // note is a factory: each call returns a hook that writes its own name into served, so the hooks
  // differ only in the name they leave.
  const auto note = [&served](const char* name) { return [&served, name] { served.ran = name; }; };
  h.ctx.hooks.auditionF1 = note("F1");
  h.ctx.hooks.auditionF2 = note("F2");
  h.ctx.hooks.playMidiFile = note("player");
  h.ctx.hooks.runMixer = note("mixer");
  h.ctx.hooks.midiOptions = note("options");
  served.taken = ServeProgramKey(h.ctx, pressed, scope);
  return served;
}

TEST(ServeProgramKey, EachPlaceServesItsOwnKeys) {
  struct Case {
    Key pressed;
    ProgramKeyScope scope;
    bool configured;  // player and mixer commands set
    bool taken;
    const char* ran;
  };
  using enum ProgramKeyScope;
  using namespace key;
  // A Menu takes its keys even when the player or mixer command is unset, but then F2, Shift-F2
  // and F8 run nothing. A Field leaves F1 and F2 untaken, and a LinkField takes none of these
  // keys. Typed with F9's code and ShiftF(1) are untaken, so a match needs the whole key, not only
  // its number.
  const Case cases[] = {
      {kF1, Menu, false, true, "F1"},
      {kF2, Menu, true, true, "F2"},
      {kF2, Menu, false, true, ""},
      {kShiftF2, Menu, true, true, "player"},
      {kShiftF2, Menu, false, true, ""},
      {kF8, Menu, true, true, "mixer"},
      {kF8, Menu, false, true, ""},
      {kF9, Menu, false, true, "options"},
      // A field auditions its own edit copy.
      {kF1, Field, true, false, ""},
      {kF2, Field, true, false, ""},
      {kShiftF2, Field, true, true, "player"},
      {kF8, Field, true, true, "mixer"},
      {kF8, Field, false, true, ""},
      {kF9, Field, false, true, "options"},
      {kF1, LinkField, true, false, ""},
      {kShiftF2, LinkField, true, false, ""},
      {kF8, LinkField, true, false, ""},
      {kF9, LinkField, true, false, ""},
      // Other keys, also those whose numbers are close to the program keys'.
      {kF10, Menu, true, false, ""},
      {ShiftF(1), Menu, true, false, ""},
      {Typed(static_cast<char>(kF9.code)), Menu, true, false, ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const Served served = Serve(c.pressed, c.scope, c.configured);
    EXPECT_EQ(served.taken, c.taken) << "case " << i;
    EXPECT_EQ(served.ran, c.ran) << "case " << i;
  }
}

}  // namespace
}  // namespace pk
