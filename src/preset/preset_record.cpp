/*
 * Reads and writes fixed-width text fields of a preset record through the kFields table.
 * Compile-time checks ensure the table covers the record with no gaps or overlaps and agrees with
 * ParameterOffset. Every accessor looks its field up with LayoutOf and refuses a record too short
 * to hold that field.
 */
#include "preset/preset_record.h"

namespace pk {
namespace {

// The table must tile the record exactly; a slip in an offset fails the build.
constexpr bool FieldsTileRecord() {
  int next = 0;
  for (const FieldLayout& layout : kFields) {
    if (layout.offset != next || layout.width <= 0) return false;
    next += layout.width;
  }
  return next == kRecordSize;
}
static_assert(FieldsTileRecord());
static_assert(LayoutOf(Field::EndMark).name == "EndMark");
// ParameterOffset(23) is 14 + 4 × 23 = 106, the Inst1 offset in the table; parameter 41 gives 178
// and parameter 127 gives 522.
static_assert(LayoutOf(Field::Inst1).offset == ParameterOffset(23));
static_assert(LayoutOf(Field::Inst2).offset == ParameterOffset(41));
static_assert(LayoutOf(Field::KeyboardTuning).offset == ParameterOffset(kParameterCount - 1));

bool InRecord(std::string_view record, Field field) {
  const FieldLayout& layout = LayoutOf(field);
  // A record must reach the end of the field: Checksum (offset 526, width 2) needs at least 528
  // characters.
  return record.size() >= static_cast<std::size_t>(layout.offset + layout.width);
}

}  // namespace

std::optional<Field> FieldByName(std::string_view name) {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    // The index is cast to Field, which is correct only while kFields lists the fields in enum
    // order; names are compared exactly, case included.
    if (kFields[i].name == name) return static_cast<Field>(i);
  }
  return std::nullopt;
}

std::string BlankRecord() {
  return std::string(kRecordSize, '0');
}

std::string_view FieldText(std::string_view record, Field field) {
  if (!InRecord(record, field)) return {};
  const FieldLayout& layout = LayoutOf(field);
  return record.substr(static_cast<std::size_t>(layout.offset),
                       static_cast<std::size_t>(layout.width));
}

bool SetFieldText(std::string& record, Field field, std::string_view text) {
  const FieldLayout& layout = LayoutOf(field);
  if (!InRecord(record, field) || text.size() != static_cast<std::size_t>(layout.width))
    return false;
  record.replace(static_cast<std::size_t>(layout.offset), text.size(), text);
  return true;
}

int ItemCount(Field field) {
  // A width that is not a multiple of kItemWidth rounds down. KeyVelSources (width 24) has 6
  // items, while Checksum and EndMark (width 2) have none, so item access to them always fails.
  return LayoutOf(field).width / kItemWidth;
}

std::string_view FieldItem(std::string_view record, Field field, int item) {
  if (item < 1 || item > ItemCount(field)) return {};
  const std::string_view text = FieldText(record, field);
  if (text.empty()) return {};
  return text.substr(static_cast<std::size_t>((item - 1) * kItemWidth), kItemWidth);
}

bool SetFieldItem(std::string& record, Field field, int item, std::string_view text) {
  if (item < 1 || item > ItemCount(field) || text.size() != kItemWidth) return false;
  if (!InRecord(record, field)) return false;
  // Item 3 of LinkLowKeys starts at 74 + 2 × 4 = 82.
  const std::size_t at = static_cast<std::size_t>(LayoutOf(field).offset + (item - 1) * kItemWidth);
  record.replace(at, kItemWidth, text);
  return true;
}

}  // namespace pk
