// make_demo_bank OUT.PBK: writes the demo bank of 16 presets that the repository carries in
// examples/, so that a first run has a real bank to open. Every preset starts from the
// built-in audition preset (an acoustic grand piano) and gets its own name, samples and a
// few settings. Rebuild it with `cmake --build build --target demo_bank`.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "preset/bank_file.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "sound/audition.h"

namespace {

struct Setting {
  pk::Field field;
  int value;
};

struct DemoPreset {
  std::string_view name;  // up to 12 characters
  int inst1;
  int inst2;  // 0: one layer
  std::vector<Setting> settings;
};

const std::vector<DemoPreset>& DemoPresets() {
  using pk::Field;
  static const std::vector<DemoPreset> presets = {
      {"Acoust Grand", 1, 0, {}},
      {"Piano Pad", 2, 74, {{Field::Volume2, 70}, {Field::Pan2, 0}}},
      {"Soft Vibes", 7, 0, {{Field::Pan1, -3}, {Field::Chorus1, 4}}},
      {"Wood Marimba", 8, 104, {{Field::Volume2, 60}, {Field::Pan2, 3}}},
      {"Tone Organ", 13, 0, {{Field::Chorus1, 8}}},
      {"Nylon Guitar", 18, 0, {{Field::Pan1, 2}}},
      {"Fretless", 28, 0, {{Field::TuneCoarse1, -12}}},
      {"Slow Strings", 40, 48, {{Field::Volume2, 80}, {Field::Pan2, 0}}},
      {"Quartet", 43, 0, {{Field::Chorus1, 6}}},
      {"Choir Pad", 48, 74, {{Field::Volume2, 90}, {Field::TuneFine2, 8}, {Field::Pan2, 0}}},
      {"Brass Sect", 58, 0, {{Field::Volume1, 120}}},
      {"Tenor Sax", 63, 0, {{Field::Pan1, -2}}},
      {"Shakuhachi", 72, 146, {{Field::Volume2, 40}, {Field::Pan2, 0}}},
      {"Kalimba Up", 80, 0, {{Field::TuneCoarse1, 12}}},
      {"Square Lead", 194, 195, {{Field::TuneFine2, 10}, {Field::Pan2, 0}, {Field::Chorus1, 2}}},
      {"Drum Kit", 216, 0, {{Field::Volume1, 127}}},
  };
  return presets;
}

// The checksum that real dumps carry: the sum of the 256 parameter bytes, low 7 bits.
std::string Checksum(const std::string& record) {
  const std::string bytes = pk::HexToBytes(record);
  int sum = 0;
  for (int i = 7; i < 7 + 2 * pk::kParameterCount; ++i)
    sum += static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  return pk::BytesToHex(std::string{static_cast<char>(sum & 0x7F)});
}

std::string MakeRecord(const DemoPreset& demo, int presetNumber) {
  std::string record = pk::AuditionPreset(pk::InstrumentWordHex(demo.inst1));
  pk::SetFieldText(record, pk::Field::PresetNumber, pk::ParamText(presetNumber));

  std::string padded(demo.name);
  padded.resize(12, ' ');
  std::string name;
  for (char c : padded) name += pk::BytesToHex(std::string{c}) + "00";
  pk::SetFieldText(record, pk::Field::Name, name);

  pk::SetFieldText(record, pk::Field::Inst2, pk::InstrumentWordHex(demo.inst2));
  for (const Setting& setting : demo.settings)
    pk::SetFieldText(record, setting.field, pk::ParamText(setting.value));
  pk::SetFieldText(record, pk::Field::Checksum, Checksum(record));
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_bank OUT.PBK\n");
    return 2;
  }
  const std::string path = argv[1];
  std::FILE* created = std::fopen(path.c_str(), "wb");
  if (created == nullptr || std::fclose(created) != 0) {
    std::fprintf(stderr, "make_demo_bank: cannot create %s\n", path.c_str());
    return 1;
  }
  pk::BankFile bank;
  if (!bank.Open(path)) return 1;
  pk::PresetState presets;
  int k = 1;
  for (const DemoPreset& demo : DemoPresets()) {
    presets.presetRecords[0] = MakeRecord(demo, k - 1);
    if (!pk::WritePresetDump(bank, k, presets, 0)) {
      std::fprintf(stderr, "make_demo_bank: cannot write %s\n", path.c_str());
      return 1;
    }
    ++k;
  }
  return 0;
}
