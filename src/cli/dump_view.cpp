/*
 * Gives what the list shows of a dump: the preset number from bytes 5 and 6, the name from the 24
 * bytes at 7, and the sample names of both layers, looked up through the dump's record text.
 * WordValue decodes one signed parameter word.
 */
#include "cli/dump_view.h"

#include <algorithm>

#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "preset/sample_names.h"

namespace pk {
namespace {

std::string LayerName(std::string_view record, Field instrument) {
  return std::string(
      kSampleNames[static_cast<std::size_t>(SampleNumber(FieldText(record, instrument)))].name);
}

}  // namespace

DumpView ViewDump(std::string_view dump) {
  DumpBytes bytes{};
  // Only the first kDumpSize bytes are copied, so a shorter view breaks the whole-dump
  // precondition.
  std::transform(dump.begin(), dump.begin() + kDumpSize, bytes.begin(),
                 [](char c) { return static_cast<std::uint8_t>(c); });
  const std::string record = RecordFromDump(bytes);
  DumpView view;
  // Low byte first, then the high byte as multiples of 128: bytes 3 and 1 give 131.
  view.presetNumber = bytes[5] + 128 * bytes[6];
  view.name = NameFromDump(dump.substr(7, 24));
  view.layer1 = LayerName(record, Field::Inst1);
  view.layer2 = LayerName(record, Field::Inst2);
  return view;
}

int WordValue(std::string_view lowHigh) {
  const int value = (static_cast<unsigned char>(lowHigh[0]) & 0x7F) +
                    128 * (static_cast<unsigned char>(lowHigh[1]) & 0x7F);
  // Each byte keeps its low 7 bits. Values from half of kParamWordSpan up have the span
  // subtracted, so the top half reads as negative.
  return value >= kParamWordSpan / 2 ? value - kParamWordSpan : value;
}

}  // namespace pk
