#include "editor/bank_frame.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "editor/bank_desk.h"
#include "editor/bank_session.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"
#include "support/file_size_limit.h"
#include "ui/number_field.h"

namespace pk {
namespace {

using test::BankDesk;
using test::DemoBank;
using test::Join;
using test::KeyList;
using test::kSaveAndLeave;
using test::RealBank;
using test::Renamed;
using test::RenameTo;
using test::WithFileSizeLimit;

struct stat Stat(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info;
}

// Preset numbers 64-127 stand at positions 1-64: a save goes back where the preset was read,
// not to the place its number gives (past the end of this file).
TEST(EditBank, SaveIntoARealBankChangesOnlyTheEditedDump) {
  BankDesk desk;
  desk.Add("Proteus1Presets.syx", RealBank());
  ASSERT_TRUE(desk.Edit("Proteus1Presets.syx", Join({{key::kDown, key::kDown, key::kEnter},
                                                     RenameTo("Edited"),
                                                     kSaveAndLeave,
                                                     {key::kEnter}})));
  EXPECT_TRUE(test::SameBytes(desk.Bytes("Proteus1Presets.syx"), Renamed(RealBank(), 3, "Edited")));
  EXPECT_TRUE(test::SameBytes(desk.Bytes("Proteus1Presets.BAK"), RealBank()));
  EXPECT_EQ(desk.Listing(),
            (std::vector<std::string>{"Proteus1Presets.BAK", "Proteus1Presets.syx"}));
}

// A checksum byte one off in dumps 3 and 5, as a hand-edited file may have them: the
// edited dump 3 is saved with the checksum its parameters give, so that `check` and the
// board take it; dump 5, not edited, keeps its byte as read.
TEST(EditBank, ASavedEditCarriesTheChecksumOfItsParametersOthersStayAsRead) {
  std::string bank = RealBank();
  for (const std::size_t dump : {2u, 4u}) {
    char& checksum = bank[dump * kDumpBytes + kDumpChecksumAt];
    checksum = static_cast<char>((checksum + 1) & 0x7F);
  }
  BankDesk desk;
  desk.Add("B.PBK", bank);
  ASSERT_TRUE(desk.Edit("B.PBK", Join({{key::kDown, key::kDown, key::kEnter},
                                       RenameTo("Edited"),
                                       kSaveAndLeave,
                                       {key::kEnter}})));
  const std::string saved = desk.Bytes("B.PBK");
  ASSERT_EQ(saved.size(), bank.size());
  const std::string_view third = std::string_view(saved).substr(2 * kDumpBytes, kDumpBytes);
  EXPECT_EQ(static_cast<std::uint8_t>(third[kDumpChecksumAt]), DumpChecksum(third));
  EXPECT_EQ(saved.substr(0, 2 * kDumpBytes), bank.substr(0, 2 * kDumpBytes));
  EXPECT_TRUE(test::SameBytes(saved.substr(3 * kDumpBytes), bank.substr(3 * kDumpBytes)));
}

// A dump the board cannot take is said when the preset is opened.
TEST(LoadPreset, SaysWhenTheDumpIsDamaged) {
  std::string bank = DemoBank();
  bank[kDumpBytes + 100] = '\x85';
  BankDesk desk;
  const std::string path = desk.Add("BANK.PBK", bank);
  BankSession session = NewBankSession(desk.dir.Path(), "BANK.PBK");
  ASSERT_TRUE(session.file.Open(path));
  bool loaded = false;
  EXPECT_FALSE(desk.h.RunCode([&] { loaded = LoadPreset(desk.h.ctx, session, 2); }));
  EXPECT_TRUE(desk.Shows("Damaged preset")) << desk.h.Dump();
  BankDesk sound;
  const std::string soundPath = sound.Add("BANK.PBK", DemoBank());
  BankSession soundSession = NewBankSession(sound.dir.Path(), "BANK.PBK");
  ASSERT_TRUE(soundSession.file.Open(soundPath));
  EXPECT_TRUE(sound.h.RunCode([&] { loaded = LoadPreset(sound.h.ctx, soundSession, 2); }));
  EXPECT_TRUE(loaded);
}

TEST(EditBank, ListsThePresetsBesideItsWorkingCopy) {
  BankDesk desk;
  desk.Add("mybank.pbk", DemoBank());
  EXPECT_FALSE(desk.Edit("mybank.pbk", {}));
  EXPECT_EQ(desk.h.Text(8, 18, 18), "Available Presets ");
  EXPECT_EQ(desk.h.Text(10, 18, 18), "   1. Acoust Grand");
  EXPECT_EQ(desk.h.Text(11, 18, 18), "   2. Piano Pad   ");
  EXPECT_EQ(desk.Listing(), (std::vector<std::string>{"mybank.$$$", "mybank.pbk"}));
  EXPECT_EQ(desk.h.ctx.editor.presetCount, 16);
}

// The bank was never written, so it is not replaced either: same file, same contents, same
// time. Only the working copy goes; the backup of an earlier real edit stays as it was.
TEST(EditBank, EscOnTheFirstListLeavesTheDirectoryAsItWas) {
  BankDesk desk;
  const std::string bank = desk.Add("BANK.PBK", DemoBank());
  desk.Add("BANK.BAK", "older backup");
  const timespec old[2] = {{700000000, 0}, {700000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, bank.c_str(), old, 0), 0);
  const struct stat before = Stat(bank);
  ASSERT_TRUE(desk.Edit("BANK.PBK", {key::kEsc}));
  const struct stat after = Stat(bank);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtime, before.st_mtime);
  EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), DemoBank()));
  EXPECT_EQ(desk.Bytes("BANK.BAK"), "older backup");
  EXPECT_EQ(desk.Listing(), (std::vector<std::string>{"BANK.BAK", "BANK.PBK"}));

  BankDesk fresh;
  fresh.Add("BANK.PBK", DemoBank());
  ASSERT_TRUE(fresh.Edit("BANK.PBK", {key::kEnter, key::kEsc, key::kEsc}));
  EXPECT_EQ(fresh.Listing(), std::vector<std::string>{"BANK.PBK"});
}

// The backup is made when the first change goes into the working copy: the bank as it was
// opened, whatever the later changes. One that cannot be made stops the change.
TEST(EditBank, TheBackupComesWithTheFirstChange) {
  BankDesk desk;
  desk.Add("BANK.PBK", DemoBank());
  desk.Add("BANK.BAK", "older backup");
  ASSERT_TRUE(
      desk.Edit("BANK.PBK", Join({{key::kEnter}, RenameTo("One"), kSaveAndLeave, {key::kEnter}})));
  EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.BAK"), DemoBank()));
  EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), Renamed(DemoBank(), 1, "One")));

  BankDesk blocked;
  blocked.Add("BANK.PBK", DemoBank());
  blocked.AddFolder("BANK.BAK");
  EXPECT_FALSE(blocked.Edit("BANK.PBK",
                            Join({{key::kEnter}, RenameTo("One"), {key::kEsc, key::Typed('y')}})));
  EXPECT_TRUE(blocked.Shows("The backup could not be made")) << blocked.h.Dump();
  EXPECT_TRUE(blocked.Shows("it is a directory. Nothing was")) << blocked.h.Dump();
  EXPECT_TRUE(test::SameBytes(blocked.Bytes("BANK.$$$"), DemoBank()));
}

// A bank the user may not write is not opened for editing: its edits could never be
// saved. The message names the bank, not its working copy.
TEST(EditBank, AReadOnlyBankIsNamedAndLeftAlone) {
  BankDesk desk;
  const std::string bank = desk.Add("BANK.PBK", DemoBank());
  ASSERT_EQ(chmod(bank.c_str(), 0444), 0);
  EXPECT_FALSE(desk.Edit("BANK.PBK", {}));
  EXPECT_TRUE(desk.Shows("BANK.PBK: the file is")) << desk.h.Dump();
  EXPECT_TRUE(desk.Shows("read-only.")) << desk.h.Dump();
  EXPECT_FALSE(desk.Shows("BANK.$$$")) << desk.h.Dump();
  EXPECT_EQ(desk.Listing(), std::vector<std::string>{"BANK.PBK"});
}

TEST(EditBank, NothingSavedAsksNoNameAndLeavesOnlyTheBank) {
  const std::pair<const char*, KeyList> cases[] = {
      {"no change", {key::kEnter, key::kEsc, key::kEsc}},
      {"change discarded",
       Join({{key::kEnter}, RenameTo("Gone"), {key::kEsc, key::Typed('n'), key::kEsc}})},
  };
  for (const auto& [what, keys] : cases) {
    BankDesk desk;
    desk.Add("BANK.PBK", DemoBank());
    EXPECT_TRUE(desk.Edit("BANK.PBK", keys)) << what;
    EXPECT_EQ(desk.Listing(), std::vector<std::string>{"BANK.PBK"}) << what;
    EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), DemoBank())) << what;
  }
}

TEST(EditBank, AFileThatIsNoBankIsRefusedWithAMessage) {
  const std::string dump = DemoBank().substr(0, kDumpSize);
  struct Case {
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {test::FileBytes(test::ProteusFixture("not_proteus_Carnaval.syx")),
       "is not a bank of preset dumps"},
      {dump.substr(0, kDumpSize - 1), "holds no whole preset dump"},
      {"", "holds no whole preset dump"},
  };
  for (const auto& c : cases) {
    BankDesk shown;
    shown.Add("X.syx", c.bytes);
    EXPECT_FALSE(shown.Edit("X.syx", {}));
    EXPECT_TRUE(shown.Shows("[Not a bank]")) << shown.h.Dump();
    EXPECT_TRUE(shown.Shows(c.says)) << shown.h.Dump();

    BankDesk left;
    left.Add("X.syx", c.bytes);
    EXPECT_TRUE(left.Edit("X.syx", {key::Typed('x')})) << c.says;
    EXPECT_EQ(left.Listing(), std::vector<std::string>{"X.syx"}) << c.says;
  }
}

// A directory where a copy must go fails the copy even for root, who may write anywhere;
// the size limit fails it as a full disk does.
TEST(EditBank, CopiesThatCannotBeMadeLeaveTheDirectoryAsItWas) {
  struct Case {
    const char* folder;  // in the way of a copy, or none
    const char* says;
  };
  const Case cases[] = {
      {"BANK.$$$", "The working copy could not be made"},
      {nullptr, "The working copy could not be made"},
  };
  for (const auto& c : cases) {
    for (const bool waitForKey : {true, false}) {
      BankDesk desk;
      desk.Add("BANK.PBK", DemoBank());
      if (c.folder != nullptr) desk.AddFolder(c.folder);
      if (!std::filesystem::exists(desk.dir / "BANK.BAK")) {
        desk.Add("BANK.BAK", "older backup");  // kept as it is when no new one can be made
      }
      const auto before = desk.Listing();
      const KeyList keys = waitForKey ? KeyList{} : KeyList{key::Typed('x')};
      const bool returned =
          c.folder != nullptr
              ? desk.Edit("BANK.PBK", keys)
              : WithFileSizeLimit(1000, [&] { return desk.Edit("BANK.PBK", keys); });
      EXPECT_EQ(returned, !waitForKey) << c.says;
      if (waitForKey) {
        EXPECT_TRUE(desk.Shows("[Bank not opened]")) << desk.h.Dump();
        EXPECT_TRUE(desk.Shows(c.says)) << desk.h.Dump();
      }
      EXPECT_EQ(desk.Listing(), before) << c.says;
      EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), DemoBank())) << c.says;
      if (std::filesystem::is_regular_file(desk.dir / "BANK.BAK")) {
        EXPECT_EQ(desk.Bytes("BANK.BAK"), "older backup") << c.says;
      }
    }
  }
}

// A working copy still there comes from a run that was killed: it may hold saved presets.
TEST(EditBank, AWorkingCopyLeftFromAKilledRunIsKeptAndNamed) {
  struct Case {
    bool takenAlready;
    const char* keptAs;
  };
  const Case cases[] = {{false, "BANK-recovered-1.PBK"}, {true, "BANK-recovered-2.PBK"}};
  for (const auto& c : cases) {
    for (const bool waitForKey : {true, false}) {
      BankDesk desk;
      desk.Add("BANK.PBK", DemoBank());
      desk.Add("BANK.$$$", "saved presets");
      if (c.takenAlready) desk.Add("BANK-recovered-1.PBK", "recovered before");
      // The message, then the list, then Esc on the list.
      const KeyList keys = waitForKey ? KeyList{} : KeyList{key::Typed('x'), key::kEsc};
      EXPECT_EQ(desk.Edit("BANK.PBK", keys), !waitForKey);
      if (waitForKey) {
        EXPECT_TRUE(desk.Shows("[Working copy kept]")) << desk.h.Dump();
        EXPECT_TRUE(desk.Shows(c.keptAs)) << desk.h.Dump();
        continue;
      }
      EXPECT_EQ(desk.Bytes(c.keptAs), "saved presets");
      EXPECT_FALSE(std::filesystem::exists(desk.dir / "BANK.$$$"));
      if (c.takenAlready) {
        EXPECT_EQ(desk.Bytes("BANK-recovered-1.PBK"), "recovered before");
      }
      EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), DemoBank()));
    }
  }
}

// The list grows with the bank: a 300-preset bank shows its last preset too.
TEST(EditBank, BanksOfMoreThan256PresetsOpenWhole) {
  const std::string xr = test::FileBytes(test::ProteusFixture("Proteus1XRPresets.syx"));
  BankDesk desk;
  desk.Add("BIG.syx", xr + xr.substr(0, 44 * kDumpSize));
  EXPECT_FALSE(desk.Edit("BIG.syx", {key::kEnd, key::kEnter}));
  EXPECT_EQ(desk.h.ctx.editor.presetCount, 300);
  const std::string last = desk.h.ctx.editor.presetList.at(300);
  EXPECT_EQ(last, desk.h.ctx.editor.presetList.at(44));
  EXPECT_EQ(desk.h.Text(1, 3, 26), "Preset Name:  " + last.substr(6));
}

// An unchanged preset is left without a question.
TEST(OfferSaveChanges, AsksOnlyAboutAChangedPreset) {
  for (const bool changed : {false, true}) {
    BankDesk desk;
    const std::string path = desk.Add("BANK.PBK", DemoBank());
    BankSession session = NewBankSession(desk.dir.Path(), "BANK.PBK");
    ASSERT_TRUE(session.file.Open(path));
    ASSERT_TRUE(LoadPreset(desk.h.ctx, session, 2));
    if (changed) SetFieldText(desk.h.ctx.presets.presetRecords[1], Field::Volume1, "0100");
    bool written = true;
    EXPECT_EQ(desk.h.RunCode([&] { written = OfferSaveChanges(desk.h.ctx, session); }), !changed);
    if (changed) {
      EXPECT_EQ(desk.h.Text(12, 11, 21), " *** Save Changes ***");
      EXPECT_EQ(desk.h.Text(13, 11, 13), "        (Y/N)");
    } else {
      EXPECT_FALSE(written);
    }
  }
}

// A save that cannot be written is shown, reported as not done, and keeps the edit.
TEST(OfferSaveChanges, AFailedWriteIsShownAndKeepsTheEdit) {
  for (const bool waitForKey : {true, false}) {
    BankDesk desk;
    const std::string path = desk.Add("BANK.PBK", DemoBank());
    BankSession session = NewBankSession(desk.dir.Path(), "BANK.PBK");
    ASSERT_TRUE(session.file.Open(path, /*readOnly=*/true));
    ASSERT_TRUE(LoadPreset(desk.h.ctx, session, 2));
    auto& records = desk.h.ctx.presets.presetRecords;
    SetFieldText(records[1], Field::Volume1, "0100");
    const std::string edited = records[1];
    bool written = true;
    for (const auto& k :
         waitForKey ? KeyList{key::Typed('y')} : KeyList{key::Typed('y'), key::Typed('x')})
      desk.h.terminal.keys.push_back(k);
    EXPECT_EQ(desk.h.RunCode([&] { written = OfferSaveChanges(desk.h.ctx, session); }),
              !waitForKey);
    if (waitForKey) {
      EXPECT_TRUE(desk.Shows("[Preset not saved]")) << desk.h.Dump();
      EXPECT_TRUE(desk.Shows(path.substr(0, path.size() - 4) + ".$$$")) << desk.h.Dump();
      continue;
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(desk.h.ctx.presets.bankWritten);
    EXPECT_EQ(records[1], edited);
    EXPECT_NE(records[0], edited);
    EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), DemoBank()));
  }
}

TEST(EditPresetName, EnterPutsTheNameIntoTheEditCopyEscKeepsIt) {
  struct Case {
    Key exitKey;
    const char* name;        // as the page keeps it
    const char* recordName;  // as the edit copy holds it
  };
  const Case cases[] = {
      {key::kEnter, "Pad         ", "Pad         "},
      {key::kEsc, "Piano Pad", "Piano Pad   "},
  };
  for (const auto& c : cases) {
    BankDesk desk;
    const std::string path = desk.Add("BANK.PBK", DemoBank());
    BankSession session = NewBankSession(desk.dir.Path(), "BANK.PBK");
    ASSERT_TRUE(session.file.Open(path, true));
    ASSERT_TRUE(LoadPreset(desk.h.ctx, session, 2));
    const std::string asRead = desk.h.ctx.presets.presetRecords[0];
    std::string name = "Piano Pad";
    for (const auto& k : Join({{key::kCtrlHome}, test::Typed("Pad"), {c.exitKey}})) {
      desk.h.terminal.keys.push_back(k);
    }
    ASSERT_TRUE(desk.h.RunCode([&] { EditPresetName(desk.h.ctx, name); }));
    EXPECT_EQ(name, c.name);
    const std::string& edited = desk.h.ctx.presets.presetRecords[1];
    EXPECT_EQ(PresetNameOf(edited), c.recordName);
    // Nothing but the name changes.
    std::string expected = asRead;
    SetFieldText(expected, Field::Name, FieldText(edited, Field::Name));
    EXPECT_EQ(edited, expected);
  }
}

// A bank of 256 presets: four real banks one after the other, with names that tell
// positions 1, 200 and 201 apart.
std::string BankOf256() {
  const std::string real = RealBank();
  std::string bank = real + real + real + real;
  return Renamed(Renamed(Renamed(bank, 1, "First"), 200, "Two Hundred"), 201, "Two-O-One");
}

// From the top of the list to preset 200: End, then up 56.
KeyList ToPreset200() {
  KeyList keys{key::kEnd};
  keys.insert(keys.end(), 56, key::kUp);
  return keys;
}

// Whatever brought the list back, Enter on it opens the preset it stands on.
TEST(EditBank, TheListComesBackOnThePresetJustLeft) {
  const std::pair<const char*, KeyList> cases[] = {
      {"left unchanged", {key::kEnter, key::kEsc}},
      {"saved", Join({{key::kEnter}, RenameTo("Edited"), {key::kEsc, key::Typed('y')}})},
      {"changes dropped", Join({{key::kEnter}, RenameTo("Edited"), {key::kEsc, key::Typed('n')}})},
      {"paged on to 201", {key::kEnter, key::kPgDn, key::kEsc}},
  };
  const char* const expected[] = {"Two Hundred ", "Edited      ", "Two Hundred ", "Two-O-One   "};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    BankDesk desk;
    desk.Add("BIG.syx", BankOf256());
    EXPECT_FALSE(desk.Edit("BIG.syx", Join({ToPreset200(), cases[i].second, {key::kEnter}})))
        << cases[i].first;
    EXPECT_EQ(desk.h.Text(1, 17, 12), expected[i]) << cases[i].first;
  }
}

// The same bank opened again goes back to where its list was left; another bank starts at
// its first preset.
TEST(EditBank, OpeningTheSameBankAgainGoesBackToWhereItsListWasLeft) {
  const std::pair<const char*, const char*> cases[] = {{"BIG.syx", "Two Hundred "},
                                                       {"OTHER.syx", "First       "}};
  for (const auto& [reopened, name] : cases) {
    BankDesk desk;
    desk.Add("BIG.syx", BankOf256());
    desk.Add("OTHER.syx", Renamed(RealBank(), 1, "First"));
    ASSERT_TRUE(desk.Edit("BIG.syx", Join({ToPreset200(), {key::kEsc}})));
    EXPECT_FALSE(desk.Edit(reopened, {key::kEnter}));
    EXPECT_EQ(desk.h.Text(1, 17, 12), name) << reopened;
  }
}

}  // namespace
}  // namespace pk
