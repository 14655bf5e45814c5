#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "preset/dump_layout.h"

namespace pk {

// The sound of a dump: the parameter bytes from offset 31 up to the checksum at 263. The
// name (7 to 30), the preset number (5, 6) and the checksum are not part of it, so a
// preset copied, renamed and stored under another number keeps its sound.
inline constexpr std::size_t kSoundFirstByte = kDumpNameAt + kDumpNameBytes;
inline constexpr std::size_t kSoundEndByte = kDumpChecksumAt;

// One preset dump of a bank in the library.
struct LibraryPreset {
  std::size_t bank = 0;    // into Library::banks
  int position = 0;        // 1-based, counting the bank's whole 265-byte blocks
  std::size_t offset = 0;  // of the dump in the bank's bytes
  std::string name;        // the 12 name characters as stored
};

struct LibraryBank {
  std::string path;  // as it was read
  std::string bytes;
};

// Every preset dump of a set of banks, in the order the banks were added and by position
// within each.
struct Library {
  std::vector<LibraryBank> banks;
  std::vector<LibraryPreset> presets;

  std::string_view Dump(const LibraryPreset& preset) const;
};

// Adds the bank's preset dumps. Positions count the whole 265-byte blocks from the
// start, as the bank editor lists them; blocks that are not preset dumps keep their
// position but are not added. False, and nothing added, when the bank holds no preset
// dump at all.
bool AddBank(Library& library, std::string path, std::string bytes);

// Whether the name holds the pattern, letters compared in either case. An empty pattern
// is held by every name.
bool NameHolds(std::string_view name, std::string_view pattern);

// The presets (indexes into library.presets) whose names hold the pattern, in order.
std::vector<std::size_t> FindPresets(const Library& library, std::string_view pattern);

// Whether two dumps carry the same sound (see kSoundFirstByte). Pre: whole dumps.
bool SameSound(std::string_view a, std::string_view b);

// Groups of two or more presets with the same sound, each group in library order and
// the groups in the order of their first presets.
std::vector<std::vector<std::size_t>> SameSoundGroups(const Library& library);

// A bank of the dumps in the order given, each numbered by its new position (the first
// is preset 0). Only the two number bytes change: the checksum does not cover them.
std::string BuildBank(const std::vector<std::string_view>& dumps);

}  // namespace pk
