/*
 * Checks the preset record's field table and its accessors. The fields must tile a blank record of
 * kRecordSize characters in table order, with no gap or overlap. Each name must look up its own
 * field, and named fields must start and span at the parameters listed. Whole-field and per-item
 * writes must change only their own characters, and must refuse wrong positions, wrong widths and
 * records that are too short.
 */
#include "preset/preset_record.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "preset/preset_codec.h"

namespace pk {
namespace {

// Each field is written with a marker of its own (its number in two digits, repeated); any
// overlap spoils an earlier marker, and any gap or spill shows in the record read back.
TEST(FieldTable, FieldsCoverTheRecordOnceInOrder) {
  // The blank record is all '0', as the count in the item test shows; each field then gets its own
  // marker, in table order.
  std::string record = BlankRecord();
  std::vector<std::string> markers;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const auto field = static_cast<Field>(i);
    std::string marker;
    // Field 3, for example, gets '03' repeated until the field's width is reached, so a later
    // field written over an earlier one leaves the earlier marker broken.
    while (marker.size() < static_cast<std::size_t>(LayoutOf(field).width)) {
      marker += BytesToHex(std::string(1, static_cast<char>(i)));
    }
    ASSERT_TRUE(SetFieldText(record, field, marker)) << kFields[i].name;
    markers.push_back(marker);
  }
  std::string joined;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const std::string_view text = FieldText(record, static_cast<Field>(i));
    EXPECT_EQ(text, markers[i]) << kFields[i].name;
    joined += text;
  }
  // Joining the fields back in order equals the whole record only when no gap lies between fields
  // and no field runs into the next.
  EXPECT_EQ(joined, record);
  EXPECT_EQ(record.size(), static_cast<std::size_t>(kRecordSize));
}

TEST(FieldTable, EachFieldIsFoundByItsOwnName) {
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const std::string_view name = kFields[i].name;
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
    EXPECT_EQ(FieldByName(name), static_cast<Field>(i)) << name;
  }
  // Neither 'inst1' nor the empty string names a field, so lookup gives nullopt for both.
  EXPECT_EQ(FieldByName("inst1"), std::nullopt);
  EXPECT_EQ(FieldByName(""), std::nullopt);
}

TEST(FieldTable, NamedFieldsSitOverTheirParameters) {
  struct Case {
    Field field;
    int firstParameter;
    int parameters;
  };
  const Case cases[] = {
      {Field::Name, 0, 12},
      {Field::Links, 12, 3},
      {Field::LinkLowKeys, 15, 4},
      {Field::Inst1, 23, 1},
      {Field::Reverse1, 40, 1},
      {Field::Inst2, 41, 1},
      {Field::XfMode, 59, 1},
      {Field::KeyVelSources, 81, 6},
      {Field::RealtimeDests, 107, 8},
      {Field::ControllerAmounts, 118, 4},
      {Field::KeyboardTuning, 127, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutOf(c.field).offset, ParameterOffset(c.firstParameter))
        << LayoutOf(c.field).name;
    // Each parameter is kItemWidth characters wide, so KeyVelSources, six parameters from
    // parameter 81, holds one item per parameter.
    EXPECT_EQ(LayoutOf(c.field).width, c.parameters * kItemWidth) << LayoutOf(c.field).name;
    EXPECT_EQ(ItemCount(c.field), c.parameters) << LayoutOf(c.field).name;
  }
  // The checksum and end mark take two characters per dump byte, so bytes 263 and 264 start at
  // characters 526 and 528.
  EXPECT_EQ(LayoutOf(Field::Checksum).offset, 2 * 263);
  EXPECT_EQ(LayoutOf(Field::EndMark).offset, 2 * 264);
}

TEST(FieldAccess, ItemsAreCutByPositionAndOnlyTheirCharactersChange) {
  std::string record = BlankRecord();
  ASSERT_TRUE(SetFieldItem(record, Field::KeyVelDests, 6, "0A0B"));
  ASSERT_TRUE(SetFieldItem(record, Field::KeyVelDests, 1, "7F7F"));
  EXPECT_EQ(FieldText(record, Field::KeyVelDests), "7F7F00000000000000000A0B");
  EXPECT_EQ(FieldItem(record, Field::KeyVelDests, 6), "0A0B");
  EXPECT_EQ(record.substr(ParameterOffset(92), 4), "0A0B");
  EXPECT_EQ(record.size(), static_cast<std::size_t>(kRecordSize));
  // The blank record is all '0', and the two writes brought in six other characters: 'A' and 'B',
  // plus the four of 7F7F.
  EXPECT_EQ(std::count(record.begin(), record.end(), '0'), kRecordSize - 6);

  // Positions outside the field and texts of the wrong width change nothing.
  const std::string before = record;
  // Items count from 1 to 6 here, so 0 and 7 lie outside; a three-character item and a
  // four-character Name are the wrong width.
  EXPECT_FALSE(SetFieldItem(record, Field::KeyVelDests, 0, "1111"));
  EXPECT_FALSE(SetFieldItem(record, Field::KeyVelDests, 7, "1111"));
  EXPECT_FALSE(SetFieldItem(record, Field::KeyVelDests, 2, "111"));
  EXPECT_FALSE(SetFieldText(record, Field::Name, "4100"));
  EXPECT_EQ(record, before);
  // Links holds three items, so a fourth reads as empty.
  EXPECT_EQ(FieldItem(record, Field::Links, 4), "");

  ASSERT_TRUE(SetFieldText(record, Field::Checksum, "1D"));
  // The checksum takes two characters, and the end mark after it stays '00'.
  EXPECT_EQ(record.substr(526), "1D00");
}

// Six characters end before any of these fields does, so reads come back empty and writes fail
// without touching the record.
TEST(FieldAccess, ShortRecordGivesNothingAndIsNotWritten) {
  std::string record = "F01804";
  EXPECT_EQ(FieldText(record, Field::Name), "");
  EXPECT_FALSE(SetFieldText(record, Field::PresetNumber, "0000"));
  EXPECT_FALSE(SetFieldItem(record, Field::Links, 1, "7F7F"));
  EXPECT_EQ(record, "F01804");
}

}  // namespace
}  // namespace pk
