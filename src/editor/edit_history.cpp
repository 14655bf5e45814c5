/*
 * Keeps undo and redo stacks of whole record strings, filled by Observe, which compares each
 * record it is given with the one it saw last. A change either opens a new step or, when the same
 * stepping key repeats within kRunGap over the same span of changed words, moves the newest step's
 * end. Undo and Redo first observe the record with no key, then move one step from one stack to
 * the other. ChangedParameters and ChangedFieldNames compare two records word by word and field by
 * field.
 */
#include "editor/edit_history.h"

#include <algorithm>
#include <array>
#include <utility>

#include "preset/preset_record.h"

namespace pk {
namespace {

// The parameter's kItemWidth characters, or empty when the record ends before it; a word the
// record cuts short comes out short.
std::string_view Word(std::string_view record, int parameter) {
  const auto offset = static_cast<std::size_t>(ParameterOffset(parameter));
  if (offset >= record.size()) return {};
  return record.substr(offset, kItemWidth);
}

// The first and last parameter word in which the records differ ({-1, -1}: none; the
// header and the tail count as words -1 and 128).
std::pair<int, int> ChangedWords(std::string_view a, std::string_view b) {
  const std::size_t size = std::max(a.size(), b.size());
  int first = -1, last = -1;
  for (std::size_t i = 0; i < size; ++i) {
    if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
    const int offset = static_cast<int>(i) - ParameterOffset(0);
    // Bytes before parameter 0 give word -1, and bytes past the last parameter give
    // kParameterCount. With 4-digit words, offset 9 is word 2.
    const int word = offset < 0 ? -1 : std::min(offset / kItemWidth, kParameterCount);
    // first is set only at the first difference, while last follows every difference.
    if (first == -1 && last == -1) first = word;
    last = word;
  }
  return {first, last};
}

bool IsSteppingKey(Key k) {
  constexpr std::array kKeys = {key::kPlus, key::kMinus, key::kLeft, key::kRight};
  return std::find(kKeys.begin(), kKeys.end(), k) != kKeys.end();
}

}  // namespace

void EditHistory::Start(std::string_view record) {
  active_ = true;
  runOpen_ = false;
  current_ = record;
  undo_.clear();
  redo_.clear();
}

void EditHistory::Stop() {
  active_ = false;
  runOpen_ = false;
  current_.clear();
  undo_.clear();
  redo_.clear();
}

bool EditHistory::ExtendsRun(const std::string& after, Key cause, Time at) const {
  if (!runOpen_ || undo_.empty() || !IsSteppingKey(cause)) return false;
  if (at - runKeyTime_ > kRunGap) return false;
  const Step& last = undo_.back();
  // The same key must change the same span of words as the newest step, so "+" held on one
  // parameter and then on another makes two steps.
  return last.cause == cause &&
         ChangedWords(last.before, last.after) == ChangedWords(current_, after);
}

void EditHistory::Observe(std::string_view record, Key cause, Time at) {
  if (!active_) return;
  // An unchanged record closes the run, so the next change starts a new step even with the same
  // key.
  if (record == current_) {
    runOpen_ = false;
    return;
  }
  std::string after(record);
  if (ExtendsRun(after, cause, at)) {
    undo_.back().after = after;
    // A run that comes back to where it began is no step at all.
    if (undo_.back().after == undo_.back().before) undo_.pop_back();
  } else {
    undo_.push_back({current_, after, cause});
    // Beyond limit_, the oldest step is dropped from the front.
    if (undo_.size() > limit_) undo_.erase(undo_.begin());
  }
  redo_.clear();
  runOpen_ = true;
  runKeyTime_ = at;
  current_ = std::move(after);
}

bool EditHistory::Undo(std::string& record) {
  if (!active_) return false;
  // Observing with kNone, which is not a stepping key, makes a change not yet observed a step of
  // its own.
  Observe(record, key::kNone);
  // The run is closed so that an edit after an undo or redo starts a new step.
  runOpen_ = false;
  if (undo_.empty()) return false;
  record = undo_.back().before;
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  current_ = record;
  return true;
}

bool EditHistory::Redo(std::string& record) {
  if (!active_) return false;
  Observe(record, key::kNone);
  runOpen_ = false;
  if (redo_.empty()) return false;
  record = redo_.back().after;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  current_ = record;
  return true;
}

int ChangedParameters(std::string_view asRead, std::string_view edit) {
  int count = 0;
  bool nameChanged = false;
  for (int parameter = 0; parameter < kParameterCount; ++parameter) {
    if (Word(asRead, parameter) == Word(edit, parameter)) continue;
    // The first kNameLength parameters are the name characters, and together they count as one
    // change.
    if (parameter < kNameLength) {
      nameChanged = true;
    } else {
      ++count;
    }
  }
  return count + (nameChanged ? 1 : 0);
}

std::string ChangedFieldNames(std::string_view a, std::string_view b) {
  std::string names;
  for (int i = 0; i < kFieldCount; ++i) {
    const Field field = static_cast<Field>(i);
    if (FieldText(a, field) == FieldText(b, field)) continue;
    if (!names.empty()) names += ", ";
    names += LayoutOf(field).name;
  }
  return names;
}

}  // namespace pk
