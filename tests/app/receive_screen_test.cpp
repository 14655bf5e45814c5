#include "app/receive_screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/context.h"
#include "cli/receive_session.h"
#include "midi/midi_input.h"
#include "platform/file_system.h"
#include "platform/keys.h"
#include "preset/bank_fixture.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using namespace key;
using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kDump = 265;

// The dump of preset `number` of the bank, which holds 64 up.
std::string DumpOf(const std::string& bank, int number) {
  return bank.substr(static_cast<std::size_t>(number - 64) * kDump, kDump);
}

// What the sender plays: each look at the input takes the next piece. Once all are out,
// afterLast runs (once): the user's next key, say. A screen that never stops looking is
// cut off.
struct InputScript {
  std::deque<std::string> pieces;
  std::function<void()> afterLast;
  std::function<void()> onEachTake;
  int takes = 0;
  // Waits with nothing to play pass on this clock, as the real ones pass in real time.
  test::FakeClock* clock = nullptr;
  std::vector<Clock::Duration> waits;

  void Play(const std::string& bytes, std::size_t pieceSize) {
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
      pieces.push_back(bytes.substr(at, pieceSize));
    }
  }
};

class ScriptedInput final : public MidiInput {
 public:
  explicit ScriptedInput(std::shared_ptr<InputScript> script) : script_(std::move(script)) {}
  std::string Name() const override { return "scripted"; }
  void Take(Bytes& bytes) override {
    if (++script_->takes > 200000) throw test::ScriptEnded();
    if (script_->onEachTake) script_->onEachTake();
    if (script_->pieces.empty()) {
      if (auto last = std::exchange(script_->afterLast, nullptr)) last();
      return;
    }
    const std::string& piece = script_->pieces.front();
    bytes.insert(bytes.end(), piece.begin(), piece.end());
    script_->pieces.pop_front();
  }
  bool WaitForBytes(Clock::Duration limit, int) override {
    script_->waits.push_back(limit);
    // Keys are read between waits: a long one would leave Esc unseen.
    EXPECT_LE(limit, std::chrono::milliseconds(50));
    if (!script_->pieces.empty()) return true;
    script_->clock->now += limit;
    return false;
  }

 private:
  std::shared_ptr<InputScript> script_;
};

bool Shows(const test::Harness& h, std::string_view text) {
  return h.Dump().find(text) != std::string::npos;
}

struct ReceiveDesk {
  ReceiveDesk() {
    h.ctx.settings.bankDirectory = banks.Path();
    h.ctx.settings.midiIn = "jack:module";
    script->clock = &h.clock;
    options.inputs.open = [this](const std::string& name) {
      opened.push_back(name);
      return OpenedInput{std::make_unique<ScriptedInput>(script), ""};
    };
  }
  // Runs the screen; true when it ended without waiting for a key it did not get.
  bool Run() {
    return h.RunCode([&] { ReceivePatches(h.ctx, options); });
  }
  // The user presses Esc once the sender is done; the screen is kept as it was then.
  void EscAfterLast() {
    script->afterLast = [this] {
      atEnd = h.Dump();
      h.terminal.keys.push_back(kEsc);
    };
  }

  test::Harness h;
  test::TempDir banks;
  std::shared_ptr<InputScript> script = std::make_shared<InputScript>();
  ReceiveScreenOptions options;
  std::vector<std::string> opened;
  std::string atEnd;
  std::string bank = test::ProteusBankText("Proteus1Presets.syx");
};

// Dumps come in pieces, with clock bytes between, in an order of their own; a spoilt one
// and another maker's message are counted and kept out. Esc writes the bank in arrival
// order; until then the working copy holds what arrived.
TEST(ReceivePatches, CountsWhatArrivesAndEscWritesTheDumpsInArrivalOrder) {
  ReceiveDesk desk;
  std::string spoilt = DumpOf(desk.bank, 66);
  spoilt[263] = static_cast<char>(spoilt[263] ^ 1);
  const std::string good = DumpOf(desk.bank, 70) + DumpOf(desk.bank, 64) + DumpOf(desk.bank, 65);
  std::string played = DumpOf(desk.bank, 70) + "\xF8" + DumpOf(desk.bank, 64) + spoilt +
                       std::string("\xF0\x41\x10\x42\x12\xF7", 6) + DumpOf(desk.bank, 65);
  desk.script->Play(played, 100);
  std::optional<std::string> workingCopy;
  desk.script->afterLast = [&] {
    desk.atEnd = desk.h.Dump();
    workingCopy = test::ReadAll(desk.banks / "NEW-BANK.$$$");
    desk.h.terminal.keys.push_back(kEsc);
  };
  desk.h.Keys({kCtrlHome});
  desk.h.Type("new-bank");
  desk.h.Keys({kEnter});
  // It stops at the report of what was kept out, after the bank is written.
  EXPECT_FALSE(desk.Run());
  EXPECT_EQ(desk.opened, std::vector<std::string>{"jack:module"});
  EXPECT_EQ(workingCopy, good);
  EXPECT_EQ(test::ReadAll(desk.banks / "NEW-BANK.PBK"), good);
  EXPECT_FALSE(FileExists(desk.banks / "NEW-BANK.$$$"));

  const std::string& shown = desk.atEnd;
  EXPECT_NE(shown.find("[Receive Patches]"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Listening on scripted"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Into " + desk.banks / "NEW-BANK.PBK"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Received:  3    preset 65 \""), std::string::npos) << shown;
  EXPECT_NE(shown.find("Refused:   1    preset 66 \""), std::string::npos) << shown;
  EXPECT_NE(shown.find("checksum"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Ignored:   1    messages that are no preset dump"), std::string::npos)
      << shown;
  EXPECT_TRUE(Shows(desk.h, "Kept out: preset 66")) << desk.h.Dump();
}

TEST(ReceivePatches, AWholeReceiveSaysOnTheFootLineWhereTheBankWent) {
  ReceiveDesk desk;
  desk.script->Play(desk.bank, 265 * 8 + 7);
  desk.EscAfterLast();
  desk.h.Keys({kEnter});
  ASSERT_TRUE(desk.Run()) << desk.h.Dump();
  EXPECT_TRUE(test::ReadAll(desk.banks / "RECEIVED.PBK") == desk.bank);
  EXPECT_EQ(desk.h.ctx.foot.Text(),
            "Saved " + desk.banks / "RECEIVED.PBK" + ": 64 preset(s) received");
  EXPECT_NE(desk.atEnd.find("Received:  64   preset 127 \""), std::string::npos) << desk.atEnd;
  // The screen under it comes back.
  EXPECT_FALSE(Shows(desk.h, "Receive Patches"));
}

// A bank of that name, in any case, is named before anything is received: Enter again
// replaces it once the receive ends, another name leaves it alone.
TEST(ReceivePatches, AnExistingNameAsksBeforeItIsReplaced) {
  struct Case {
    const char* what;
    std::string afterQuestion;  // typed once "File already exists!" is up
    const char* written;
  };
  const Case cases[] = {
      {"Enter again replaces it", "", "old.pbk"},
      {"another name keeps it", "other", "OTHER.PBK"},
  };
  for (const Case& c : cases) {
    ReceiveDesk desk;
    desk.banks.Write("old.pbk", "the old bank");
    desk.script->Play(DumpOf(desk.bank, 64), 265);
    desk.EscAfterLast();
    desk.h.Keys({kCtrlHome});
    desk.h.Type("OLD");
    desk.h.Keys({kEnter});
    if (!c.afterQuestion.empty()) {
      desk.h.Keys({kCtrlHome});
      desk.h.Type(c.afterQuestion);
    }
    desk.h.Keys({kEnter});
    ASSERT_TRUE(desk.Run()) << c.what << desk.h.Dump();
    EXPECT_NE(desk.atEnd.find("File already exists!"), std::string::npos) << c.what << desk.atEnd;
    EXPECT_EQ(test::ReadAll(desk.banks / c.written), DumpOf(desk.bank, 64)) << c.what;
    if (!c.afterQuestion.empty()) {
      EXPECT_EQ(test::ReadAll(desk.banks / "old.pbk"), "the old bank") << c.what;
    }
    EXPECT_EQ(test::Listing(desk.banks).size(), c.afterQuestion.empty() ? 1u : 2u) << c.what;
  }
}

// What keeps a receive from starting is said, and nothing is written or left behind.
TEST(ReceivePatches, WhatKeepsItFromStartingIsSaid) {
  struct Case {
    const char* what;
    std::string settingsPort;
    std::optional<std::string> optionPort;
    std::string openError;  // of the port, when it is opened
    bool leftWorkingCopy;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"no input port",
       "",
       std::nullopt,
       "",
       false,
       {"No MIDI input port is set.", "--midi-in", "5. Configure"}},
      {"a port that cannot be opened",
       "jack:gone",
       std::nullopt,
       "MIDI port jack:gone: no such input port.",
       false,
       {"jack:gone: no such input port.", "--midi-in", "5. Configure"}},
      {"a working copy left by an earlier session",
       "",
       "jack:module",
       "",
       true,
       {"RECEIVED.$$$ is already there"}},
  };
  for (const Case& c : cases) {
    ReceiveDesk desk;
    desk.h.ctx.settings.midiIn = c.settingsPort;
    desk.h.ctx.midiInOption = c.optionPort;
    if (!c.openError.empty()) {
      desk.options.inputs.open = [&](const std::string& name) {
        desk.opened.push_back(name);
        return OpenedInput{nullptr, c.openError};
      };
    }
    if (c.leftWorkingCopy) desk.banks.Write("RECEIVED.$$$", "kept");
    const auto before = test::Listing(desk.banks);
    // The name is asked only when there is a port to listen on.
    if (!c.settingsPort.empty() || c.optionPort) desk.h.Keys({kEnter});
    EXPECT_FALSE(desk.Run()) << c.what << ": the message waits for a key";
    const std::string shown = desk.h.Dump();
    for (const std::string& text : c.said) {
      EXPECT_NE(shown.find(text), std::string::npos) << c.what << ": " << text << "\n" << shown;
    }
    EXPECT_EQ(test::Listing(desk.banks), before) << c.what;
    if (c.leftWorkingCopy) {
      EXPECT_EQ(test::ReadAll(desk.banks / "RECEIVED.$$$"), "kept");
      EXPECT_EQ(desk.opened, std::vector<std::string>{"jack:module"}) << "the option wins";
    }
  }
}

// R asks for each preset of the range through MIDI output; the module answers from the
// bank but for one number, which the window lists. The range is asked in the window; one
// the dialect cannot carry is refused.
TEST(ReceivePatches, RequestAsksForEachPresetAndListsTheOnesThatNeverAnswered) {
  struct Case {
    const char* what;
    std::vector<Key> rangeKeys;
    int first;
    int last;
  };
  const Case cases[] = {
      {"the usual range", {kEnter, kEnter}, 64, 127},
      {"a typed range",
       {kCtrlHome, Typed('9'), Typed('0'), kTab, kCtrlHome, Typed('9'), Typed('9'), kEnter},
       90,
       99},
      {"a reversed range is refused first",
       {kCtrlHome, Typed('2'), Typed('0'), Typed('0'), kEnter, kEnter, kCtrlHome, Typed('1'),
        Typed('2'), Typed('6'), kEnter, kEnter},
       126,
       127},
  };
  for (const Case& c : cases) {
    ReceiveDesk desk;
    desk.h.EnableMidi();
    const int silent = c.first == 64 ? 70 : -1;
    std::vector<int> asked;
    // For the silent one: the waits and the time from its request to the next.
    std::size_t waitsBefore = 0;
    Clock::Duration sentAt{0};
    desk.h.midiLog->onSend = [&](const Bytes& request) {
      ASSERT_EQ(request.size(), 8u);
      const int number = request[5] + 128 * request[6];
      asked.push_back(number);
      if (number == silent) {
        waitsBefore = desk.script->waits.size();
        sentAt = desk.h.clock.now;
      } else if (silent >= 0 && number == silent + 1) {
        EXPECT_LE(desk.script->waits.size() - waitsBefore, 20u) << "not hundreds of looks";
        EXPECT_GE(desk.h.clock.now - sentAt, std::chrono::milliseconds(500));
        EXPECT_LT(desk.h.clock.now - sentAt, std::chrono::milliseconds(600));
      }
      EXPECT_EQ(Bytes(request), PresetRequest(0, number));
      if (number != silent) desk.script->Play(DumpOf(desk.bank, number), 265);
      if (number == c.last) desk.EscAfterLast();
    };
    desk.h.Keys({kEnter, Typed('r')});
    for (const Key k : c.rangeKeys) desk.h.terminal.keys.push_back(k);
    const bool ended = desk.Run();
    std::vector<int> expected;
    std::string bank;
    for (int n = c.first; n <= c.last; ++n) {
      expected.push_back(n);
      if (n != silent) bank += DumpOf(desk.bank, n);
    }
    EXPECT_EQ(asked, expected) << c.what;
    const auto written = test::ReadAll(desk.banks / "RECEIVED.PBK");
    EXPECT_TRUE(written == bank) << c.what << ": " << written.value_or("(none)").size() << " bytes";
    if (silent < 0) {
      EXPECT_TRUE(ended) << c.what << desk.h.Dump();
      EXPECT_NE(desk.atEnd.find("Requested presets " + std::to_string(c.first) + " to " +
                                std::to_string(c.last) + "."),
                std::string::npos)
          << c.what << desk.atEnd;
    } else {
      EXPECT_FALSE(ended) << c.what;
      EXPECT_NE(desk.atEnd.find("No answer: 70"), std::string::npos) << desk.atEnd;
      EXPECT_TRUE(Shows(desk.h, "No answer for preset(s) 70.")) << desk.h.Dump();
    }
    EXPECT_EQ(desk.h.terminal.bells, c.first == 126 ? 1 : 0) << c.what;
  }
}

// With output off nothing can be asked for, and the window says so; a receive that got
// nothing writes nothing and leaves no working copy.
TEST(ReceivePatches, WithOutputOffRequestSaysSoAndAnEmptyReceiveWritesNothing) {
  ReceiveDesk desk;
  bool said = false;
  desk.script->onEachTake = [&] {
    said = said || Shows(desk.h, "MIDI output is off: turn it on in 5. Configure");
  };
  desk.h.Keys({kEnter, Typed('r'), kEsc});
  EXPECT_FALSE(desk.Run()) << "the message that nothing came waits for a key";
  EXPECT_TRUE(said);
  EXPECT_EQ(desk.h.terminal.bells, 1);
  EXPECT_TRUE(desk.h.midiLog->messages.empty());
  EXPECT_TRUE(Shows(desk.h, "No preset dump arrived")) << desk.h.Dump();
  EXPECT_TRUE(test::Listing(desk.banks).empty());
}

// Esc at the name asks nothing of the port.
TEST(ReceivePatches, EscAtTheNameReceivesNothing) {
  ReceiveDesk desk;
  desk.h.Keys({kEsc});
  EXPECT_TRUE(desk.Run());
  EXPECT_TRUE(desk.opened.empty());
  EXPECT_TRUE(test::Listing(desk.banks).empty());
}

}  // namespace
}  // namespace pk
