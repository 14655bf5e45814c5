#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/bank_frame.h"
#include "platform/keys.h"
#include "preset/bank_fixture.h"
#include "preset/preset_record.h"
#include "support/edit_harness.h"
#include "support/temp_dir.h"

namespace pk::test {

using KeyList = std::vector<Key>;

inline std::string FileBytes(const std::filesystem::path& path) {
  return ReadAll(path.string()).value_or("<missing>");
}

// The real 64-preset bank numbered 64-127, and the 16-preset demo bank numbered by position.
inline std::string RealBank() {
  return FileBytes(ProteusFixture("Proteus1Presets.syx"));
}
inline std::string DemoBank() {
  return FileBytes(std::filesystem::path(PK_SOURCE_DIR) / "examples" / "DEMO.PBK");
}

// The bank with the name of dump `position` (1-based) replaced.
inline std::string Renamed(std::string bank, int position, std::string name) {
  name.resize(12, ' ');
  const auto at = static_cast<std::size_t>((position - 1) * kDumpSize);
  const std::string before = bank.substr(at, kDumpSize);
  std::string dump = before;
  for (std::size_t i = 0; i < name.size(); ++i) {
    dump[kDumpNameAt + 2 * i] = name[i];
    dump[kDumpNameAt + 2 * i + 1] = '\0';
  }
  // A saved edit carries the checksum of its parameters.
  KeepChecksumRight(AsDumpBytes(before), AsDumpBytes(dump));
  return bank.replace(at, kDumpSize, dump);
}

// Equal bytes; otherwise where they first differ, not the whole of two banks.
inline ::testing::AssertionResult SameBytes(const std::string& actual,
                                            const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const auto at = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  return ::testing::AssertionFailure()
         << actual.size() << " bytes where " << expected.size() << " were expected, first "
         << "difference at offset " << (at.first - actual.begin()) << " (dump "
         << (at.first - actual.begin()) / kDumpSize + 1 << ")";
}

inline KeyList Join(std::initializer_list<KeyList> parts) {
  KeyList all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline KeyList Typed(const std::string& text) {
  KeyList keys;
  for (const char c : text) keys.push_back(key::Typed(c));
  return keys;
}

// On the page: Alt-N, a new name, Enter.
inline KeyList RenameTo(const std::string& name) {
  return Join({{key::kAltN, key::kCtrlHome}, Typed(name), {key::kEnter}});
}

// From the page: Esc, "Y" to the save question, Esc on the list.
inline const KeyList kSaveAndLeave = {key::kEsc, key::Typed('y'), key::kEsc};

// In "Save File As": a new name and Enter.
inline KeyList SaveAs(const std::string& name) {
  return Join({{key::kCtrlHome}, Typed(name), {key::kEnter}});
}

// A bank directory of its own and a headless program whose bank directory it is.
struct BankDesk {
  BankDesk() { h.ctx.settings.bankDirectory = dir.Path(); }

  std::string Add(const std::string& name, const std::string& bytes) const {
    return dir.Write(name, bytes);
  }
  void AddFolder(const std::string& name) const { std::filesystem::create_directory(dir / name); }
  std::string Bytes(const std::string& name) const { return FileBytes(dir / name); }

  // EditBank on the file with the keys; true when it returned, false when it waits for
  // a key after the last one.
  bool Edit(const std::string& bankFile, const KeyList& keys) {
    for (const auto& k : keys) h.terminal.keys.push_back(k);
    return h.RunCode([&] { EditBank(h.ctx, bankFile); });
  }

  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  bool Shows(const std::string& text) const { return h.Dump().find(text) != std::string::npos; }

  TempDir dir;
  EditHarness h;
};

}  // namespace pk::test
