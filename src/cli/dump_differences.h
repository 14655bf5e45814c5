#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preset/preset_record.h"

namespace pk {

// One parameter (or one item of a field of several) in which two preset dumps differ.
struct DumpDifference {
  Field field;
  int item;            // 1-based item of a field of several; 0 for a whole field
  std::string name;    // the field's own name, with the item: "Inst1", "KeyVelDests[2]"
  std::string label;   // as the preset page and the option pages label it
  std::string before;  // the value in the first dump: "34 (Strings)", "36 (C1)", "'Piano'"
  std::string after;
};

// Every field in which the dumps differ, in dump order: instruments with their sample
// names, keys with their note names, names with the raw bytes of the characters that
// differ where both names print the same. Pre: both are whole 265-byte dumps.
std::vector<DumpDifference> DumpDifferences(std::string_view a, std::string_view b);

// The label of a field, or of item `item` (1-based) of a field of several.
std::string ParameterLabel(Field field, int item);

}  // namespace pk
