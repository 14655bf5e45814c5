/*
 * Tests EditHistory by replaying scripted operations on a blank record and checking where the
 * record and the undo and redo counts end up. Each case starts a fresh history on BlankRecord,
 * then applies its Ops in order. A Set changes a field and then calls Observe with the key that
 * caused it and the time it was read. A SetUnseen changes a field without Observe, an Idle
 * observes without a change, and Undo and Redo act on the record. Further tests show that Start
 * forgets earlier steps and that Stop ends recording, then check how ChangedParameters counts
 * changes and how ChangedFieldNames lists them.
 */
#include "editor/edit_history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"

namespace pk {
namespace {

using Time = EditHistory::Time;
using namespace std::chrono_literals;

// One thing that happens between two key waits: a field set by a key read at a time (and
// seen at the next wait), a key that changes nothing, an undo or a redo, or a change not
// yet seen.
struct Op {
  // Kind chooses which of the five branches of the replay loop runs; fields a kind does not use
  // keep their defaults.
  enum class Kind { Set, Idle, Undo, Redo, SetUnseen } kind;
  Field field = Field::Volume1;
  int value = 0;
  Key cause;
  // The default time of zero makes consecutive Sets look like instant presses. The held-key case
  // uses 600ms then 630ms to stay one step, while 2s and 4s apart give separate steps.
  Time at{0};
};

// The time defaults to zero, so PlusRun's presses form one run unless a case passes later times.
Op Set(Field field, int value, Key cause, Time at = Time{0}) {
  return {Op::Kind::Set, field, value, cause, at};
}
Op Idle(Key cause) {
  return {Op::Kind::Idle, Field::Volume1, 0, cause, Time{0}};
}
// Undo and Redo carry kNone only to fill the struct; the loop looks at nothing but their kind.
const Op kUndo{Op::Kind::Undo, Field::Volume1, 0, key::kNone, Time{0}};
const Op kRedo{Op::Kind::Redo, Field::Volume1, 0, key::kNone, Time{0}};

// Volume1 raised from 0 to n by "+", one observed change per press.
std::vector<Op> PlusRun(int n) {
  std::vector<Op> ops;
  // Each press observes the next value, so PlusRun(3) gives 1, 2, 3, all caused by kPlus.
  for (int value = 1; value <= n; ++value) ops.push_back(Set(Field::Volume1, value, key::kPlus));
  return ops;
}

// first is taken by value, so the joined list is built without touching the caller's vector.
std::vector<Op> Then(std::vector<Op> first, const std::vector<Op>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

int Value(const std::string& record, Field field) {
  return ParamValue(FieldText(record, field));
}

TEST(EditHistory, SequencesOfEditsUndosAndRedosEndAtTheExpectedRecord) {
  using namespace key;
  struct Case {
    const char* what;
    std::vector<Op> ops;
    int volume;
    int pan;
    std::size_t undos;
    std::size_t redos;
    // The last case sets 3. Its four Sets are four steps, because each key differs from the one
    // before, so the oldest step (0 to 1) is dropped. Four undos go 22, 12, 11, 1, the fourth does
    // nothing, and three redos remain.
    std::size_t limit = EditHistory::kDefaultLimit;
  };
  const Field kVol = Field::Volume1, kPan = Field::Pan1;
  const Case cases[] = {
      {"one step undone", {Set(kVol, 10, kRight), kUndo}, 0, 0, 0, 1},
      {"undo past the first step does nothing",
       {Set(kVol, 10, kRight), kUndo, kUndo, kUndo},
       0,
       0,
       0,
       1},
      {"undo with no step", {kUndo, kRedo}, 0, 0, 0, 0},
      {"redo after undo",
       {Set(kVol, 10, kRight), Idle(kTab), Set(kPan, 3, kPlus), kUndo, kUndo, kRedo},
       10,
       0,
       1,
       1},
      {"redo past the last undo does nothing",
       {Set(kVol, 10, kRight), kUndo, kRedo, kRedo},
       10,
       0,
       1,
       0},
      {"a new step clears the redo",
       {Set(kVol, 10, kRight), kUndo, Set(kPan, 2, kPlus), kRedo},
       0,
       2,
       1,
       0},
      {"ten presses of + are one step", Then(PlusRun(10), {kUndo}), 0, 0, 0, 1},
      {"and redo gives the whole run back", Then(PlusRun(10), {kUndo, kRedo}), 10, 0, 1, 0},
      {"another key ends the run",
       Then(PlusRun(2), {Idle(kTab), Idle(kShiftTab), Set(kVol, 3, kPlus), kUndo}), 2, 0, 1, 1},
      {"another stepping key is another step", Then(PlusRun(2), {Set(kVol, 12, kRight), kUndo}), 2,
       0, 1, 1},
      {"the same key on another field is another step",
       {Set(kVol, 1, kPlus), Set(kPan, 1, kPlus), kUndo},
       1,
       0,
       1,
       1},
      // A held key: the first repeat after the keyboard's delay, then quickly.
      {"a key held down is one step",
       {Set(kVol, 1, kPlus), Set(kVol, 2, kPlus, 600ms), Set(kVol, 3, kPlus, 630ms), kUndo},
       0,
       0,
       0,
       1},
      {"presses well apart are steps of their own",
       {Set(kVol, 1, kPlus), Set(kVol, 2, kPlus, 2s), Set(kVol, 3, kPlus, 4s), kUndo},
       2,
       0,
       2,
       1},
      {"an undo ends the run", Then(PlusRun(3), {kUndo, kRedo, Set(kVol, 4, kPlus), kUndo}), 3, 0,
       1, 1},
      {"only stepping keys make runs",
       {Set(kVol, 3, kEnter), Set(kVol, 7, kEnter), kUndo},
       3,
       0,
       1,
       1},
      {"a change not yet seen is undone first",
       {Set(kVol, 5, kRight), {Op::Kind::SetUnseen, kPan, 4, {}}, kUndo},
       5,
       0,
       1,
       1},
      {"beyond the limit the oldest steps go",
       {Set(kVol, 1, kPlus), Set(kVol, 11, kRight), Set(kVol, 12, kPlus), Set(kVol, 22, kRight),
        kUndo, kUndo, kUndo, kUndo},
       1,
       0,
       0,
       3,
       3},
  };
  for (const Case& c : cases) {
    // Each case gets its own history, so no steps carry over between cases.
    EditHistory history(c.limit);
    std::string record = BlankRecord();
    // Start takes the record as it stands as the base that undo can return to.
    history.Start(record);
    for (const Op& op : c.ops) {
      switch (op.kind) {
        case Op::Kind::Set:
          SetFieldText(record, op.field, ParamText(op.value));
          history.Observe(record, op.cause, op.at);
          break;
        // Here the pan is changed unobserved. In the "not yet seen" case the first Undo takes back
        // that pan change on its own, so volume stays 5 with one undo and one redo left.
        case Op::Kind::SetUnseen:
          SetFieldText(record, op.field, ParamText(op.value));
          break;
        case Op::Kind::Idle:
          history.Observe(record, op.cause, op.at);
          break;
        case Op::Kind::Undo:
          history.Undo(record);
          break;
        case Op::Kind::Redo:
          history.Redo(record);
          break;
      }
    }
    EXPECT_EQ(Value(record, kVol), c.volume) << c.what;
    EXPECT_EQ(Value(record, kPan), c.pan) << c.what;
    EXPECT_EQ(history.UndoCount(), c.undos) << c.what;
    EXPECT_EQ(history.RedoCount(), c.redos) << c.what;
  }
}

TEST(EditHistory, StartForgetsAndStopEndsIt) {
  EditHistory history;
  std::string record = BlankRecord();
  history.Start(record);
  SetFieldText(record, Field::Volume1, ParamText(9));
  history.Observe(record, key::kPlus);

  // After the first Start and one observed change, a second Start makes the current record the
  // base, so there is nothing to undo and the 9 stays.
  history.Start(record);  // saved: nothing before it to undo
  EXPECT_FALSE(history.Undo(record));
  EXPECT_EQ(Value(record, Field::Volume1), 9);

  // After Stop, Observe records nothing: the change to 10 cannot be undone.
  history.Stop();
  SetFieldText(record, Field::Volume1, ParamText(10));
  history.Observe(record, key::kPlus);
  EXPECT_FALSE(history.Undo(record));
  EXPECT_EQ(Value(record, Field::Volume1), 10);
}

TEST(EditHistory, ChangedParametersCountTheNameOnceAndEveryOtherWord) {
  struct Case {
    const char* what;
    std::vector<std::pair<Field, std::string>> changes;
    int count;
  };
  // A change to the name counts once. Two items in Links count twice. The preset number and the
  // checksum count as no parameter at all.
  const Case cases[] = {
      {"nothing", {}, 0},
      {"a value", {{Field::Volume1, "0500"}}, 1},
      {"two values", {{Field::Volume1, "0500"}, {Field::Pan2, "7F7F"}}, 2},
      {"three name characters", {{Field::Name, std::string(12, 'A') + std::string(36, '0')}}, 1},
      {"two items of one field", {{Field::Links, "01000200" + std::string(4, '0')}}, 2},
      {"the preset number is no parameter", {{Field::PresetNumber, "0100"}}, 0},
      {"nor the checksum", {{Field::Checksum, "1D"}}, 0},
  };
  for (const Case& c : cases) {
    const std::string asRead = BlankRecord();
    std::string edit = asRead;
    for (const auto& [field, text] : c.changes) ASSERT_TRUE(SetFieldText(edit, field, text));
    EXPECT_EQ(ChangedParameters(asRead, edit), c.count) << c.what;
  }
  std::string edit = BlankRecord();
  SetFieldText(edit, Field::Volume1, "0500");
  SetFieldText(edit, Field::Name, std::string(4, '4') + std::string(44, '0'));
  // The names of the changed fields come comma-separated, with Name before Volume1.
  EXPECT_EQ(ChangedFieldNames(BlankRecord(), edit), "Name, Volume1");
}

}  // namespace
}  // namespace pk
