/*
 * Tests the preset list's librarian keys: F5 copies the highlighted preset, F6 pastes it over the
 * highlighted one after a Y/N question, Alt-Up and Alt-Down move a preset, and F4 exports one dump
 * as a .syx file beside the bank. Each test puts files in a BankDesk and runs key scripts on a
 * bank with Edit. Scripts that leave the list expect true from Edit; scripts that stop with the
 * list or a question still up expect false. The tests then compare the file's bytes, or the screen
 * rows that BankDesk recorded, against values built from the source dumps.
 */
#include "editor/preset_list_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor/bank_desk.h"
#include "editor/bank_frame.h"
#include "editor/bank_session.h"
#include "preset/preset_record.h"

namespace pk {
namespace {

using test::BankDesk;
using test::KeyList;

// Positions count from 1, so position 2 is the kDumpSize bytes starting at offset kDumpSize.
std::string Dump(const std::string& bank, int position) {
  return bank.substr(static_cast<std::size_t>((position - 1) * kDumpSize), kDumpSize);
}

// The bank with dump `to` replaced by dump `from`, but for the preset number bytes.
std::string Pasted(const std::string& bank, int from, int to) {
  // Pasted(bank, 1, 2) copies dump 1 into bytes kDumpSize to 2*kDumpSize-1 but keeps dump 2's
  // bytes 5 and 6, so the pasted preset takes the number of the position it lands on.
  std::string expected = bank;
  std::string dump = Dump(bank, from);
  dump.replace(5, 2, Dump(bank, to).substr(5, 2));
  expected.replace(static_cast<std::size_t>((to - 1) * kDumpSize), kDumpSize, dump);
  return expected;
}

const KeyList kSaveUnderItsName = {key::kEsc, key::kEnter};  // Esc on the list, Enter to save

struct RealBankCase {
  const char* file;
  std::string bytes;
};

// Three real banks are used, so the byte-exact checks hold on more than one file layout.
std::vector<RealBankCase> RealBanks() {
  return {{"DEMO.PBK", test::DemoBank()},
          {"Proteus1Presets.syx", test::RealBank()},
          {"XR.PBK", test::FileBytes(test::ProteusFixture("Proteus1XRPresets.syx"))}};
}

TEST(PresetListKeys, CopyOneAndPasteOnTwoChangesOnlyDumpTwo) {
  // F5 copies position 1, Down highlights position 2, F6 pastes there and 'y' confirms; then the
  // list is left and saved.
  for (const auto& bank : RealBanks()) {
    BankDesk desk;
    desk.Add(bank.file, bank.bytes);
    ASSERT_TRUE(desk.Edit(bank.file, test::Join({{key::kF5, key::kDown, key::kF6, key::Typed('y')},
                                                 kSaveUnderItsName})))
        << bank.file;
    EXPECT_TRUE(test::SameBytes(desk.Bytes(bank.file), Pasted(bank.bytes, 1, 2))) << bank.file;
  }
}

bool ShowsRow(const BankDesk& desk, int row, const std::string& text) {
  return desk.h.ShownRow(row).find(text) != std::string::npos;
}

// The list entry shows the pasted name at once, with the position's own number.
TEST(PresetListKeys, PasteAsksFirstAndShowsTheNewEntry) {
  BankDesk asked;
  asked.Add("Proteus1Presets.syx", test::RealBank());
  // With no answer typed, the script ends while the question waits, so Edit returns false and row
  // 12 still shows the question.
  EXPECT_FALSE(asked.Edit("Proteus1Presets.syx", {key::kF5, key::kDown, key::kF6}));
  EXPECT_TRUE(ShowsRow(asked, 12,
                       "Replace preset 66 with 65. FMstylePiano from Proteus1Presets.syx? (Y/N)"));

  BankDesk answered;
  answered.Add("Proteus1Presets.syx", test::RealBank());
  EXPECT_FALSE(
      answered.Edit("Proteus1Presets.syx", {key::kF5, key::kDown, key::kF6, key::Typed('Y')}));
  // Row 11 holds the second list entry; it shows the pasted name with 66, the number of the
  // position it replaced.
  EXPECT_EQ(answered.h.Text(11, 18, 18), "  66. FMstylePiano");
  EXPECT_FALSE(answered.Shows("Replace preset"));
}

TEST(PresetListKeys, PasteAnsweredNoChangesNothing) {
  BankDesk desk;
  desk.Add("BANK.PBK", test::DemoBank());
  // After 'n' the bank keeps its bytes, and the listing shows that no other file was written
  // beside it.
  ASSERT_TRUE(desk.Edit("BANK.PBK", {key::kF5, key::kDown, key::kF6, key::Typed('n'), key::kEsc}));
  EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), test::DemoBank()));
  EXPECT_EQ(desk.Listing(), std::vector<std::string>{"BANK.PBK"});
}

TEST(PresetListKeys, PasteWithNothingCopiedSaysSoAndChangesNothing) {
  BankDesk desk;
  desk.Add("BANK.PBK", test::DemoBank());
  // Pasting with an empty clipboard puts a message on row 25 instead of asking.
  EXPECT_FALSE(desk.Edit("BANK.PBK", {key::kF6}));
  EXPECT_NE(desk.h.Row(25).find("Nothing to paste"), std::string::npos);
  ASSERT_TRUE(desk.Edit("BANK.PBK", {key::kF6, key::kEsc}));
  EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), test::DemoBank()));
}

// The copy outlives the bank it came from.
TEST(PresetListKeys, CopyInOneBankAndPasteInAnother) {
  BankDesk desk;
  const std::string xr = test::FileBytes(test::ProteusFixture("Proteus1XRPresets.syx"));
  desk.Add("XR.PBK", xr);
  desk.Add("DEMO.PBK", test::DemoBank());
  // Two Downs highlight position 3 of XR.PBK; F5 copies it, and Esc leaves that bank with the copy
  // kept.
  ASSERT_TRUE(desk.Edit("XR.PBK", {key::kDown, key::kDown, key::kF5, key::kEsc}));
  // End highlights DEMO.PBK's last position, 16, which is why the expected replace starts at
  // 15*kDumpSize.
  ASSERT_TRUE(desk.Edit("DEMO.PBK",
                        test::Join({{key::kEnd, key::kF6, key::Typed('y')}, kSaveUnderItsName})));
  std::string expected = test::DemoBank();
  std::string dump = Dump(xr, 3);
  dump.replace(5, 2, Dump(expected, 16).substr(5, 2));
  expected.replace(15 * kDumpSize, kDumpSize, dump);
  EXPECT_TRUE(test::SameBytes(desk.Bytes("DEMO.PBK"), expected));
  // Copying leaves the source bank's file untouched.
  EXPECT_TRUE(test::SameBytes(desk.Bytes("XR.PBK"), xr));

  BankDesk copied;
  copied.Add("XR.PBK", xr);
  EXPECT_FALSE(copied.Edit("XR.PBK", {key::kDown, key::kDown, key::kF5}));
  // The status row names the copied preset with its number and its source file.
  EXPECT_EQ(copied.h.RowTrimmed(25), " Copied: 3. InChoirIrie from XR.PBK");
}

TEST(PresetListKeys, MovingDownAndBackUpRestoresTheFile) {
  for (const auto& bank : RealBanks()) {
    BankDesk desk;
    desk.Add(bank.file, bank.bytes);
    // Alt-Down followed by Alt-Up must give back the file byte for byte, preset numbers included,
    // on every real bank.
    ASSERT_TRUE(desk.Edit(bank.file, test::Join({{key::kAltDown, key::kAltUp}, kSaveUnderItsName})))
        << bank.file;
    EXPECT_TRUE(test::SameBytes(desk.Bytes(bank.file), bank.bytes)) << bank.file;
  }
}

// The highlight follows the moved preset: two Alt-Down and Enter open it at position 3.
TEST(PresetListKeys, TheHighlightFollowsAMovedPreset) {
  BankDesk desk;
  desk.Add("BANK.PBK", test::DemoBank());
  // Two Alt-Downs carry preset 1 to position 3; the preset that was second moves up to position 1.
  EXPECT_FALSE(desk.Edit("BANK.PBK", {key::kAltDown, key::kAltDown}));
  EXPECT_EQ(desk.h.Text(10, 18, 18), "   1. Piano Pad   ");
  EXPECT_EQ(desk.h.Text(12, 18, 18), "   3. Acoust Grand");

  BankDesk opened;
  opened.Add("BANK.PBK", test::DemoBank());
  EXPECT_FALSE(opened.Edit("BANK.PBK", {key::kAltDown, key::kAltDown, key::kEnter}));
  // Enter opens the page on the preset still highlighted, so the page's name field shows the moved
  // preset.
  EXPECT_EQ(opened.h.Text(1, 17, 12), "Acoust Grand");

  // Moved past the last row shown, the list scrolls with it.
  BankDesk scrolled;
  scrolled.Add("XR.PBK", test::FileBytes(test::ProteusFixture("Proteus1XRPresets.syx")));
  // Eight Downs highlight position 9 on the ninth shown row (rows 10 to 18 hold positions 1 to 9).
  // Alt-Down then carries it to 10, which scrolls the list by one.
  KeyList keys(8, key::kDown);
  keys.push_back(key::kAltDown);
  EXPECT_FALSE(scrolled.Edit("XR.PBK", keys));
  EXPECT_EQ(scrolled.h.Text(10, 18, 18), "   2. Hall Strings");
  EXPECT_EQ(scrolled.h.Text(17, 18, 18), "   9. B3 Mod->Lesl");
  EXPECT_EQ(scrolled.h.Text(18, 18, 18), "  10. MiniMoogBass");
  // The highlighted row 18 differs in colour from row 17 beside it.
  EXPECT_NE(scrolled.h.Attr(18, 18), scrolled.h.Attr(17, 18));  // the highlight
}

// Up from the first and down from the last preset have nowhere to go.
TEST(PresetListKeys, MovingPastEitherEndChangesNothing) {
  BankDesk desk;
  desk.Add("BANK.PBK", test::DemoBank());
  // Alt-Up on position 1 and Alt-Down on the last position (after End) must both leave the bytes
  // alone.
  ASSERT_TRUE(desk.Edit("BANK.PBK", {key::kAltUp, key::kEnd, key::kAltDown, key::kEsc}));
  EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), test::DemoBank()));
}

// An edit whose save failed waits for the save question of the list's Esc, to be written
// where it was read: nothing may replace or move presets under it meanwhile.
TEST(PresetListKeys, AnEditLeftUnsavedStopsPastesAndMoves) {
  // Paste and both moves are each tried against the same unsaved edit.
  for (const Key pressed : {key::kF6, key::kAltUp, key::kAltDown}) {
    BankDesk desk;
    const std::string path = desk.Add("BANK.PBK", test::DemoBank());
    EditContext& ctx = desk.h.ctx;
    // The session is built by hand and the file opened writable, so the key can be served straight
    // to ServePresetListKey with an edit in progress.
    BankSession session = NewBankSession(desk.dir.Path(), "BANK.PBK");
    ASSERT_TRUE(session.file.Open(path, /*readOnly=*/false));
    // The preset count comes from the bank size divided by kDumpSize.
    ctx.editor.presetCount = static_cast<int>(test::DemoBank().size()) / kDumpSize;
    ASSERT_TRUE(LoadPreset(ctx, session, 2));
    // Changing a field of record 1 after loading gives preset 2 an edit that has not been saved.
    SetFieldText(ctx.presets.presetRecords[1], Field::Volume1, "0100");
    // A clipboard entry is present, so any refusal to paste has to come from the unsaved edit and
    // not from an empty clipboard.
    ctx.editor.clipboard = CopiedPreset{{}, "1. Anything from A.PBK"};
    int highlighted = 0;
    // ServePresetListKey returns the highlighted position, which must stay at 2.
    EXPECT_TRUE(desk.h.RunCode([&] { highlighted = ServePresetListKey(ctx, session, pressed, 2); }))
        << pressed.code;
    // The file is closed before its bytes are read back.
    session.file.Close();
    EXPECT_EQ(highlighted, 2) << pressed.code;
    EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), test::DemoBank())) << pressed.code;
    EXPECT_TRUE(desk.Shows("Preset 2 has unsaved changes")) << desk.h.Dump();
  }
}

TEST(PresetListKeys, ExportWritesTheDumpBesideTheBank) {
  BankDesk desk;
  desk.Add("BANK.PBK", test::DemoBank());
  // Down then F4 exports position 2; the file name is the preset name with its space turned into
  // an underscore.
  EXPECT_FALSE(desk.Edit("BANK.PBK", {key::kDown, key::kF4}));
  EXPECT_EQ(desk.Bytes("Piano_Pad.syx"), Dump(test::DemoBank(), 2));
  EXPECT_NE(desk.h.Row(25).find("Exported to " + desk.dir.Path() + "Piano_Pad.syx"),
            std::string::npos);
}

TEST(PresetListKeys, ExportOverAFileAsksFirst) {
  BankDesk asked;
  asked.Add("BANK.PBK", test::DemoBank());
  asked.Add("Acoust_Grand.syx", "old");
  EXPECT_FALSE(asked.Edit("BANK.PBK", {key::kF4}));
  // An export over an existing file asks first, on row 12.
  EXPECT_TRUE(ShowsRow(asked, 12, "Acoust_Grand.syx exists. Replace it? (Y/N)"));

  // Answering 'n' keeps the old file, and 'y' replaces it with dump 1.
  const std::pair<char, bool> cases[] = {{'n', false}, {'y', true}};
  for (const auto& [answer, replaced] : cases) {
    BankDesk desk;
    desk.Add("BANK.PBK", test::DemoBank());
    desk.Add("Acoust_Grand.syx", "old");
    EXPECT_FALSE(desk.Edit("BANK.PBK", {key::kF4, key::Typed(answer)}));
    EXPECT_EQ(desk.Bytes("Acoust_Grand.syx"), replaced ? Dump(test::DemoBank(), 1) : "old")
        << answer;
  }
}

// An exported one-dump file is a bank of one preset: open it, copy, paste elsewhere.
TEST(PresetListKeys, AnExportedPresetImportsIntoAnotherBank) {
  BankDesk desk;
  const std::string xr = test::FileBytes(test::ProteusFixture("Proteus1XRPresets.syx"));
  desk.Add("XR.PBK", xr);
  desk.Add("DEMO.PBK", test::DemoBank());
  // F4 exports position 1 of XR.PBK as Stereo_Piano.syx. That file is then opened as a one-preset
  // bank, copied with F5, and pasted over DEMO.PBK's position 1.
  ASSERT_TRUE(desk.Edit("XR.PBK", {key::kF4, key::kEsc}));
  ASSERT_TRUE(desk.Edit("Stereo_Piano.syx", {key::kF5, key::kEsc}));
  ASSERT_TRUE(desk.Edit("DEMO.PBK", test::Join({{key::kF6, key::Typed('y')}, kSaveUnderItsName})));
  std::string expected = test::DemoBank();
  std::string dump = Dump(xr, 1);
  dump.replace(5, 2, Dump(expected, 1).substr(5, 2));
  expected.replace(0, kDumpSize, dump);
  EXPECT_TRUE(test::SameBytes(desk.Bytes("DEMO.PBK"), expected));
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// A preset edited and saved in one bank, then the bank opened again and only looked at:
// the next bank starts clean, and every librarian key works in it.
TEST(PresetListKeys, NothingCarriesOverFromOneBankToTheNext) {
  BankDesk desk;
  const std::string xr = test::FileBytes(test::ProteusFixture("Proteus1XRPresets.syx"));
  desk.Add("A.PBK", xr);
  desk.Add("B.PBK", test::DemoBank());
  // Enter opens position 1 and Alt-1 enters layer 1, where four Tabs reach a field and '-' steps
  // it down. Two Escs leave the section and the page, 'y' saves the edit, and the list is then
  // left and saved.
  const KeyList editAndSave = test::Join({{key::kEnter, key::kAlt1},
                                          KeyList(4, key::kTab),
                                          {key::Typed('-'), key::kEsc, key::kEsc, key::Typed('y')},
                                          kSaveUnderItsName});
  ASSERT_TRUE(desk.Edit("A.PBK", editAndSave));
  // The saved edit must have changed A.PBK, or the rest of the test would start from a clean bank
  // anyway.
  ASSERT_NE(desk.Bytes("A.PBK"), xr);
  // A.PBK is opened again and only looked at: Down, copy position 2, leave.
  ASSERT_TRUE(desk.Edit("A.PBK", {key::kDown, key::kF5, key::kEsc}));

  // Copy 2 from A over 1 of B, move it down and back up, export it, save.
  ASSERT_TRUE(desk.Edit("B.PBK", test::Join({{key::kF6, key::Typed('y'), key::kAltDown, key::kAltUp,
                                              key::kF5, key::kF4},
                                             kSaveUnderItsName})));
  // No stale unsaved-edit warning may block the paste, moves or export in B.PBK.
  EXPECT_FALSE(desk.Shows("unsaved changes")) << desk.h.Dump();
  std::string expected = test::DemoBank();
  std::string dump = Dump(xr, 2);
  dump.replace(5, 2, Dump(expected, 1).substr(5, 2));
  expected.replace(0, kDumpSize, dump);
  EXPECT_TRUE(test::SameBytes(desk.Bytes("B.PBK"), expected));
  const auto listing = desk.Listing();
  // The export's file name is not fixed here, so any .syx file holding the pasted dump 1 passes.
  EXPECT_TRUE(std::any_of(listing.begin(), listing.end(), [&](const std::string& name) {
    return name.ends_with(".syx") && desk.Bytes(name) == Dump(expected, 1);
  })) << "no export of the pasted preset";
}

}  // namespace
}  // namespace pk
