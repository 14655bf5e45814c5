#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace pk {

// The undo and redo history of one preset's edit copy. It learns of changes by looking at
// the record each time the editor waits for a key, so that every screen that changes the
// record is covered without telling it anything: a difference from the record seen last
// is one step, made by the key read before it. A key held down is one step: a run of the
// same stepping key ("+", "-", Left, Right) on one parameter, with no other key between
// and each press within kRunGap of the one before. A new step clears what could be
// redone; the oldest steps are dropped beyond the limit.
class EditHistory {
 public:
  using Time = std::chrono::microseconds;
  static constexpr std::size_t kDefaultLimit = 1000;
  // Longer than the usual delay before a held key repeats; presses further apart are
  // steps of their own.
  static constexpr Time kRunGap{800'000};

  explicit EditHistory(std::size_t limit = kDefaultLimit) : limit_(limit) {}

  // A new history from the record: nothing to undo or redo.
  void Start(std::string_view record);
  // No history until the next Start: Observe records nothing, Undo and Redo do nothing.
  void Stop();
  bool Active() const { return active_; }

  // The record as it stands once `cause`, read at `at`, has been acted on.
  void Observe(std::string_view record, Key cause, Time at = Time{0});

  // Puts the record back to before the last step (after it, for Redo); false, and the
  // record untouched, when there is none. A change not yet observed is a step of its own
  // first.
  bool Undo(std::string& record);
  bool Redo(std::string& record);

  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }

 private:
  struct Step {
    std::string before;
    std::string after;
    Key cause;
  };

  bool ExtendsRun(const std::string& after, Key cause, Time at) const;

  std::size_t limit_;
  bool active_ = false;
  bool runOpen_ = false;  // the last observation made or extended the newest step
  Time runKeyTime_{0};    // when the last key of that step was read
  std::string current_;   // the record as last seen
  std::vector<Step> undo_;
  std::vector<Step> redo_;
};

// The parameters of an edit copy that differ from the preset as read: the name counts as
// one, every other parameter word (the links, keys and values, 4 digits each) as one.
// The header, preset number, checksum and end mark are not parameters.
int ChangedParameters(std::string_view asRead, std::string_view edit);

// The names of the record's fields that differ ("Volume1", "Name, Links"), in record order.
std::string ChangedFieldNames(std::string_view a, std::string_view b);

}  // namespace pk
