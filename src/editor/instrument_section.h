#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"
#include "ui/number_field.h"

namespace pk {

struct EditContext;

// The instrument of an Inst1 / Inst2 field as the page shows it: the sample's name padded
// to 16 characters ("<None>" for no sample).
std::string InstrumentNameText(std::string_view instrumentField);

// Alt-1 / Alt-2: the instrument name and the parameter rows of layer 1 or 2, starting at
// the name. Returns Out with key set to the key that left the section for the page to act
// on, or Esc when an Esc left it.
FieldExit EditInstrumentSection(EditContext& ctx, int layer, Key& key);

}  // namespace pk
