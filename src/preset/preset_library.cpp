/*
 * Collects the preset dumps found in whole bank images into one Library, then finds them by name,
 * groups them by sound and builds new banks from chosen dumps. Presets enter only through AddBank,
 * which records each accepted block as a bank index, position and offset. Library::Dump and
 * SameSoundGroups then read each dump back as a view into the stored bank bytes, while BuildBank
 * copies whatever dump views it is given.
 */
#include "preset/preset_library.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "base/text.h"
#include "preset/bank_scan.h"
#include "preset/preset_codec.h"

namespace pk {
namespace {

// Throws std::out_of_range when the dump is shorter than kSoundFirstByte, and returns a shortened
// view when it ends before kSoundEndByte.
std::string_view SoundOf(std::string_view dump) {
  return dump.substr(kSoundFirstByte, kSoundEndByte - kSoundFirstByte);
}

}  // namespace

// The view points into the bank's stored bytes, so it stays valid only while that bank string is
// left unchanged.
std::string_view Library::Dump(const LibraryPreset& preset) const {
  return std::string_view(banks[preset.bank].bytes).substr(preset.offset, kDumpBytes);
}

bool AddBank(Library& library, std::string path, std::string bytes) {
  const std::size_t bank = library.banks.size();
  const std::size_t before = library.presets.size();
  // Only whole blocks count: with 265-byte dumps, an 800-byte bank gives 3 blocks at offsets 0,
  // 265 and 530, and its last 5 bytes are never examined.
  const std::size_t blocks = bytes.size() / kDumpBytes;
  for (std::size_t k = 0; k < blocks; ++k) {
    const std::size_t offset = k * kDumpBytes;
    const std::string_view dump = std::string_view(bytes).substr(offset, kDumpBytes);
    const std::span block(reinterpret_cast<const std::uint8_t*>(dump.data()), dump.size());
    if (!IsPresetDump(block)) continue;
    library.presets.push_back({bank, static_cast<int>(k + 1), offset,
                               NameFromDump(dump.substr(kDumpNameAt, kDumpNameBytes))});
  }
  // The presets pushed above already carry index `bank`, and the bank itself is appended only
  // here. On false neither vector has grown; on true that index names this bank.
  if (library.presets.size() == before) return false;
  library.banks.push_back({std::move(path), std::move(bytes)});
  return true;
}

bool NameHolds(std::string_view name, std::string_view pattern) {
  // std::search returns name.begin() for an empty pattern, and that equals name.end() only when
  // the name is empty too; the pattern.empty() test makes that case match.
  return std::search(name.begin(), name.end(), pattern.begin(), pattern.end(),
                     SameLetterIgnoringCase) != name.end() ||
         pattern.empty();
}

std::vector<std::size_t> FindPresets(const Library& library, std::string_view pattern) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < library.presets.size(); ++i) {
    if (NameHolds(library.presets[i].name, pattern)) found.push_back(i);
  }
  return found;
}

bool SameSound(std::string_view a, std::string_view b) {
  return SoundOf(a) == SoundOf(b);
}

std::vector<std::vector<std::size_t>> SameSoundGroups(const Library& library) {
  // Group numbers by sound, given in the order the sounds first occur.
  std::unordered_map<std::string_view, std::size_t> groupOf;
  groupOf.reserve(library.presets.size());
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < library.presets.size(); ++i) {
    // try_emplace keeps the first group index for a sound already seen. With sounds A, B, A, C, B
    // the map gives A 0, B 1 and C 2, and the groups become {0,2}, {1,4} and {3}.
    const auto [it, added] =
        groupOf.try_emplace(SoundOf(library.Dump(library.presets[i])), groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(i);
  }
  // Drops one-preset groups and keeps the order of the rest, so the example above returns {0,2}
  // and {1,4}.
  std::erase_if(groups, [](const std::vector<std::size_t>& group) { return group.size() < 2; });
  return groups;
}

std::string BuildBank(const std::vector<std::string_view>& dumps) {
  std::string bank;
  bank.reserve(dumps.size() * kDumpBytes);
  for (std::size_t i = 0; i < dumps.size(); ++i) {
    std::string dump(dumps[i]);
    // Each dump is copied before it is renumbered, so the viewed bytes stay as they were. Position
    // i is split into a low byte, i mod kSevenBits, and a high byte, the quotient taken mod
    // kSevenBits. Each view must reach kDumpNumberAt + 1.
    dump[kDumpNumberAt] = static_cast<char>(i % kSevenBits);
    dump[kDumpNumberAt + 1] = static_cast<char>(i / kSevenBits % kSevenBits);
    bank += dump;
  }
  return bank;
}

}  // namespace pk
