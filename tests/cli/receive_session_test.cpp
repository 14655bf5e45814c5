/*
 * Tests the receiving of preset dumps: ReceiveSession takes raw MIDI bytes in pieces of any size,
 * keeps each whole, right dump in a working copy beside the target bank, and tallies what it
 * accepted, ignored, refused or missed; Finish then writes the bank whole and removes the working
 * copy. PresetRequest builds the request for one preset, and RequestPresets and ListenForDumps
 * drive a session from a MidiInput against a Clock. In the loop tests a FakeClock is shared by
 * ScriptedInput and FakeModule: each request MidiOut sends reaches the module through the
 * CapturePort log, which puts the answer on the scripted input, so no real time passes.
 */
#include "cli/receive_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "cli/bank_check.h"
#include "cli/receive_loop.h"
#include "midi/midi_input.h"
#include "midi/midi_out.h"
#include "platform/file_system.h"
#include "preset/bank_fixture.h"
#include "support/capture_port.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace pk {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Bytes in one preset dump; the bank used here is 64 of them.
constexpr std::size_t kDump = 265;

Bytes AsBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

Bytes DumpOf(const std::string& bank, int index) {
  // `index` counts from 0: index 0 is the dump at offset 0.
  return AsBytes(std::string_view(bank).substr(static_cast<std::size_t>(index) * kDump, kDump));
}

TEST(ReceiveSession, PresetRequestCarriesTheNumberInTwoSevenBitBytes) {
  // The number is split into its low 7 bits and the rest: 64 gives 0x40, 0x00, and 200 = 72 + 128
  // gives 0x48, 0x01; the first argument goes in the byte after 0x04.
  EXPECT_EQ(PresetRequest(0, 64), (Bytes{0xF0, 0x18, 0x04, 0x00, 0x00, 0x40, 0x00, 0xF7}));
  EXPECT_EQ(PresetRequest(3, 200), (Bytes{0xF0, 0x18, 0x04, 0x03, 0x00, 0x48, 0x01, 0xF7}));
}

TEST(ReceiveSession, KeepsWhatArrivesInTheWorkingCopyAndWritesTheBankWhole) {
  const test::TempDir dir;
  const std::string bank = test::ProteusBankText("Proteus1Presets.syx");
  ReceiveSession session(dir / "NEW.PBK");
  // The working copy sits beside the target, with .$$$ in place of .PBK.
  EXPECT_EQ(session.WorkingPath(), dir / "NEW.$$$");
  std::string error;
  ASSERT_TRUE(session.Start(error)) << error;

  // Odd-sized pieces, so that dumps are split across callbacks, with clock bytes between.
  const Bytes all = AsBytes(bank);
  // 97 does not divide 265, so most dumps start in one piece and end in another.
  for (std::size_t at = 0; at < all.size(); at += 97) {
    Bytes piece(all.begin() + static_cast<std::ptrdiff_t>(at),
                all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), at + 97)));
    // Each 0xF8 lands inside or between dumps; it must be passed over and not counted, since
    // ignored stays 0.
    piece.push_back(0xF8);
    session.Take(piece);
    if (at == 97 * 30) {
      // A crash now would leave every dump that is whole so far.
      const auto working = test::ReadAll(session.WorkingPath());
      ASSERT_TRUE(working);
      // After the piece at 97 * 30 the stream has reached byte 97 * 31 = 3007, and 3007 / 265 is
      // 11 whole dumps, so the working copy holds exactly the first 2915 bytes.
      EXPECT_EQ(*working, bank.substr(0, (97 * 31 / kDump) * kDump));
    }
  }
  EXPECT_EQ(session.Tally().accepted, 64);
  EXPECT_EQ(session.Tally().ignored, 0);
  EXPECT_TRUE(session.Whole());
  ASSERT_TRUE(session.Finish(error)) << error;
  EXPECT_EQ(test::ReadAll(dir / "NEW.PBK"), bank);
  EXPECT_FALSE(FileExists(session.WorkingPath()));
}

TEST(ReceiveSession, KeepsOutWhatIsNoWholeRightDumpAndSaysWhy) {
  const std::string bank = test::ProteusBankText("Proteus1Presets.syx");
  Bytes badChecksum = DumpOf(bank, 2);
  // One bit changed in byte 263 gives the wrong checksum named in the case's expected message.
  badChecksum[263] ^= 0x01;
  Bytes cut = DumpOf(bank, 3);
  cut.resize(100);
  Bytes tooLong = DumpOf(bank, 4);
  // Ten zeros in the middle make 275 bytes between F0 and F7.
  tooLong.insert(tooLong.begin() + 100, 10, 0x00);
  Bytes highBit = DumpOf(bank, 5);
  highBit[40] = 0x90;  // a status byte: the dump is cut there

  struct Case {
    const char* what;
    Bytes bytes;
    int ignored;
    // A refused dump is named as preset 64 + index, so index 2 reads "preset 66".
    std::string refusedStart;  // empty: nothing refused
    std::string refusedHas;
  };
  const Case cases[] = {
      {"a wrong checksum", badChecksum, 0, "preset 66 \"", "checksum"},
      {"a dump cut by the next", cut, 0, "preset 67 \"", "has no F7"},
      {"a dump too long", tooLong, 0, "preset 68 \"", "is 275 bytes long, not 265"},
      // The rest of it reads as 112 notes by running status.
      {"a status byte inside", highBit, 112, "preset 69 \"", "has no F7"},
      {"another maker's SysEx", {0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7}, 1, "", ""},
      {"a preset request", PresetRequest(0, 5), 1, "", ""},
      {"a parameter change",
       {0xF0, 0x18, 0x04, 0x00, 0x03, 0x01, 0x00, 0x05, 0x00, 0xF7},
       1,
       "",
       ""},
      {"notes and a controller", {0x90, 0x3C, 0x40, 0x3C, 0x00, 0xB0, 0x07, 0x64}, 3, "", ""},
  };
  const test::TempDir dir;
  for (const Case& c : cases) {
    // A fresh session per case, never started: Take and Tally work in memory, and Bank() holds
    // only what was accepted.
    ReceiveSession session(dir / "R.PBK");
    Bytes stream = c.bytes;
    // Each case is followed by the dump at index 0, so a bad start must not keep the next dump
    // from being taken.
    const Bytes good = DumpOf(bank, 0);
    stream.insert(stream.end(), good.begin(), good.end());
    session.Take(stream);
    const ReceiveTally& tally = session.Tally();
    EXPECT_EQ(tally.accepted, 1) << c.what << ": the good dump after it is taken";
    EXPECT_EQ(tally.ignored, c.ignored) << c.what;
    if (c.refusedStart.empty()) {
      EXPECT_TRUE(tally.refused.empty()) << c.what << ": " << tally.refused.front();
      EXPECT_TRUE(session.Whole()) << c.what;
    } else {
      ASSERT_EQ(tally.refused.size(), 1u) << c.what;
      EXPECT_TRUE(tally.refused[0].starts_with(c.refusedStart)) << c.what << tally.refused[0];
      EXPECT_NE(tally.refused[0].find(c.refusedHas), std::string::npos)
          << c.what << tally.refused[0];
      EXPECT_FALSE(session.Whole()) << c.what;
    }
    EXPECT_EQ(session.Bank(), std::string(good.begin(), good.end())) << c.what;
  }
}

TEST(ReceiveSession, NeverOverwritesAWorkingCopyOrWritesAnEmptyBank) {
  const test::TempDir dir;
  const std::string left = dir.Write("OLD.$$$", "what an earlier session saved");
  ReceiveSession busy(dir / "OLD.PBK");
  std::string error;
  // Start fails rather than overwrite a working copy, leaves it as it was, and says how to keep
  // what it holds.
  EXPECT_FALSE(busy.Start(error));
  EXPECT_NE(error.find("OLD.$$$ is already there"), std::string::npos) << error;
  EXPECT_NE(error.find("rename it to a .PBK name"), std::string::npos) << error;
  EXPECT_EQ(test::ReadAll(left), "what an earlier session saved");

  ReceiveSession quiet(dir / "QUIET.PBK");
  ASSERT_TRUE(quiet.Start(error)) << error;
  quiet.Take(Bytes{0xF0, 0x41, 0xF7});
  // With no accepted dump Finish fails and leaves neither the bank nor the working copy on disk.
  EXPECT_FALSE(quiet.Finish(error));
  EXPECT_NE(error.find("no preset dump arrived"), std::string::npos) << error;
  EXPECT_FALSE(FileExists(dir / "QUIET.PBK"));
  EXPECT_FALSE(FileExists(dir / "QUIET.$$$"));
}

// Bytes put here come out at the next Take, as a driver's callback would leave them;
// scheduled ones arrive at their time on the clock, which waits move on.
class ScriptedInput final : public MidiInput {
 public:
  // Bytes that become pending once the clock reaches `at`.
  struct Arrival {
    Clock::Duration at;
    Bytes bytes;
  };
  explicit ScriptedInput(test::FakeClock& clock) : clock_(clock) {}

  Bytes pending;
  std::deque<Arrival> scheduled;
  // Every limit passed to WaitForBytes, in order, for the tests to count and compare.
  std::vector<Clock::Duration> waits;

  std::string Name() const override { return "scripted"; }
  void Take(Bytes& bytes) override {
    bytes.insert(bytes.end(), pending.begin(), pending.end());
    pending.clear();
  }
  bool WaitForBytes(Clock::Duration limit, int) override {
    waits.push_back(limit);
    if (!pending.empty()) return true;
    // An arrival within the limit ends the wait at once, after moving the clock to its time;
    // std::max keeps the clock from going back when that time has passed.
    if (!scheduled.empty() && scheduled.front().at - clock_.now <= limit) {
      clock_.now = std::max(clock_.now, scheduled.front().at);
      pending = std::move(scheduled.front().bytes);
      scheduled.pop_front();
      return true;
    }
    // Nothing will ever come: a wait without end would hang the test.
    if (limit == kWaitWithoutEnd) throw std::logic_error("waits for ever on a silent input");
    // No arrival within the limit: the whole limit passes on the clock and the wait reports no
    // bytes.
    clock_.now += limit;
    return false;
  }

 private:
  test::FakeClock& clock_;
};

// A module that answers each request with the dump of that number from a bank, unless
// the test tells it otherwise.
struct FakeModule {
  test::FakeClock clock;
  std::shared_ptr<test::CapturePort::Log> log = std::make_shared<test::CapturePort::Log>();
  MidiOut midi{clock};
  ScriptedInput input{clock};
  std::string bank = test::ProteusBankText("Proteus1Presets.syx");
  // -1 matches no request; otherwise the number the module does not answer, answers with a wrong
  // checksum, or answers only into `late`.
  int silentFor = -1;
  int badChecksumFor = -1;
  int lateFor = -1;
  // Unless zero, every answer comes in two halves, the second this long after the request.
  Clock::Duration answerAfter{0};

  FakeModule() {
    // Every message MidiOut sends is logged and handed to onSend, which plays the module's answer.
    midi.Attach(std::make_unique<test::CapturePort>(log), 0x330);
    log->onSend = [this](const Bytes& request) {
      ASSERT_EQ(request.size(), 8u);
      // The number comes in bytes 5 and 6, 7 bits each, as PresetRequest puts it.
      const int number = request[5] + 128 * request[6];
      if (number == silentFor) return;
      // Requests are for 64 to 127: number 64 answers with the dump at index 0.
      Bytes dump = DumpOf(bank, number - 64);
      if (number == badChecksumFor) dump[263] ^= 0x01;
      // A late answer waits in `late` until the test puts it into input.pending.
      if (number == lateFor) return late.push_back(dump);
      if (answerAfter > Clock::Duration(0)) {
        // kDump / 2 is 132, so the first 132 bytes come at half the delay and the other 133 at the
        // full delay.
        const auto half = dump.begin() + kDump / 2;
        input.scheduled.push_back({clock.now + answerAfter / 2, Bytes(dump.begin(), half)});
        input.scheduled.push_back({clock.now + answerAfter, Bytes(half, dump.end())});
        return;
      }
      // Without a delay the answer is pending before the send returns, so the next wait gets it at
      // once.
      input.pending.insert(input.pending.end(), dump.begin(), dump.end());
    };
  }
  std::vector<Bytes> late;
};

TEST(ReceiveLoop, RequestsEachPresetAndListsTheOnesThatNeverCame) {
  FakeModule module;
  module.silentFor = 70;
  module.badChecksumFor = 80;
  const test::TempDir dir;
  ReceiveSession session(dir / "M.PBK");
  ASSERT_TRUE(RequestPresets(session, module.midi, module.input, module.clock,
                             {{64, 127}, std::chrono::seconds(5)}, {}, [] { return true; }));
  // One request per number from 64 to 127, the silent and the bad one included.
  EXPECT_EQ(module.log->messages.size(), 64u);
  EXPECT_EQ(session.Tally().missing, std::vector<int>{70});
  ASSERT_EQ(session.Tally().refused.size(), 1u);
  EXPECT_TRUE(session.Tally().refused[0].starts_with("preset 80 ")) << session.Tally().refused[0];
  // 62 is 64 less the silent 70 and the refused 80.
  EXPECT_EQ(session.Tally().accepted, 62);
  // Only the silent one waited out its time limit; the rest is the requests' cable time.
  EXPECT_GE(module.clock.now, std::chrono::seconds(5));
  EXPECT_LT(module.clock.now, std::chrono::seconds(6));

  std::string expected = module.bank;
  // The higher offset is erased first so that the lower one does not move.
  expected.erase((80 - 64) * kDump, kDump);
  expected.erase((70 - 64) * kDump, kDump);
  EXPECT_EQ(session.Bank(), expected);
}

TEST(ReceiveLoop, ALateAnswerIsNotMissingAndAStopEndsTheRequests) {
  FakeModule module;
  module.lateFor = 64;
  const test::TempDir dir;
  ReceiveSession session(dir / "L.PBK");
  ASSERT_TRUE(RequestPresets(session, module.midi, module.input, module.clock,
                             {{64, 64}, std::chrono::milliseconds(100)}, {}, [] { return true; }));
  // 100 ms pass with no answer, so 64 is missing for now.
  EXPECT_EQ(session.Tally().missing, std::vector<int>{64});
  ASSERT_EQ(module.late.size(), 1u);
  module.input.pending = module.late[0];
  int looks = 0;
  // The stop predicate lets the loop look twice; the late dump is taken and 64 leaves the missing
  // list.
  ListenForDumps(session, module.input, {std::chrono::milliseconds(30), -1},
                 [&] { return ++looks < 3; });
  EXPECT_TRUE(session.Tally().missing.empty());
  EXPECT_EQ(session.Tally().accepted, 1);

  int calls = 0;
  // The predicate says stop at its first call.
  EXPECT_FALSE(RequestPresets(session, module.midi, module.input, module.clock,
                              {{65, 127}, std::chrono::milliseconds(100)}, {},
                              [&] { return ++calls < 1; }));
  // The log holds the earlier request for 64 and one more; none follows the stop.
  EXPECT_EQ(module.log->messages.size(), 2u) << "no request after the stop";
}

// The loops sleep on the input: a wait ends when bytes come or at the time limit, never
// in small steps of its own; a caller's step (the screen's, to read keys) only cuts it up.
TEST(ReceiveLoop, ARequestSleepsUntilItsAnswerOrItsTimeLimit) {
  using std::chrono::milliseconds;
  struct Case {
    const char* what;
    Clock::Duration step;
    bool silent;
    Clock::Duration waited;  // from the request to its end, beside the cable time
    std::size_t waits;
  };
  // With 30 ms steps and no answer, 500 ms takes 16 steps of 30 and one of 20, 17 waits; with
  // halves at 40 and 80 ms, waits end at 30, 40 (first half), 70 and 80 (second half), 4 waits.
  const Case cases[] = {
      {"no answer, no step", kWaitWithoutEnd, true, milliseconds(500), 1},
      {"no answer, 30 ms steps", milliseconds(30), true, milliseconds(500), 17},
      {"an answer in two halves, no step", kWaitWithoutEnd, false, milliseconds(80), 2},
      {"an answer in two halves, 30 ms steps", milliseconds(30), false, milliseconds(80), 4},
  };
  for (const Case& c : cases) {
    FakeModule module;
    module.answerAfter = milliseconds(80);
    if (c.silent) module.silentFor = 64;
    const test::TempDir dir;
    ReceiveSession session(dir / "W.PBK");
    ASSERT_TRUE(RequestPresets(session, module.midi, module.input, module.clock,
                               {{64, 64}, milliseconds(500)}, {c.step, -1}, [] { return true; }));
    EXPECT_EQ(session.Tally().accepted, c.silent ? 0 : 1) << c.what;
    EXPECT_EQ(session.Tally().missing.size(), c.silent ? 1u : 0u) << c.what;
    // Each half is taken the moment it comes: the request ends with the last byte.
    EXPECT_EQ(module.clock.now - module.clock.TotalSlept(), c.waited) << c.what;
    EXPECT_EQ(module.input.waits.size(), c.waits) << c.what;
    EXPECT_LE(module.clock.sleeps.size(), 5u) << c.what << ": only the request's pacing sleeps";
  }
}

TEST(ReceiveLoop, ListeningSleepsUntilBytesComeHoweverLong) {
  FakeModule module;
  const Bytes dump = DumpOf(module.bank, 0);
  // The first nine bytes arrive a minute in and the rest a second later.
  module.input.scheduled.push_back(
      {std::chrono::seconds(60), Bytes(dump.begin(), dump.begin() + 9)});
  module.input.scheduled.push_back({std::chrono::seconds(61), Bytes(dump.begin() + 9, dump.end())});
  const test::TempDir dir;
  ReceiveSession session(dir / "S.PBK");
  // Empty options give waits without end; the loop stops once one dump is accepted.
  ListenForDumps(session, module.input, {}, [&] { return session.Tally().accepted == 0; });
  EXPECT_EQ(session.Tally().accepted, 1);
  // One wait without end per arrival, and the clock stands at the second arrival.
  EXPECT_EQ(module.input.waits, std::vector<Clock::Duration>(2, kWaitWithoutEnd));
  EXPECT_EQ(module.clock.now, std::chrono::seconds(61));
  EXPECT_TRUE(module.clock.sleeps.empty());
}

}  // namespace
}  // namespace pk
