/*
 * Checks what happens when editing of a changed bank ends. It covers the Save File As window,
 * writing back under the bank's own name with a .BAK backup, saving under a new name, and the File
 * already exists question. It also covers refusal of a blank name and a failed save that leaves
 * the working copy. Each case runs a BankDesk over a folder of banks and feeds it keys through
 * Edit. It then checks the screen, the folder listing and file bytes.
 */
#include "editor/finish_bank.h"

#include <gtest/gtest.h>

#include "editor/bank_desk.h"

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
using test::SaveAs;

// Choose preset 1, rename it, save it, leave the list: "Save File As" waits.
const KeyList kEditFirst = Join({{key::kEnter}, RenameTo("Edited"), kSaveAndLeave});

TEST(FinishBank, SaveFileAsShowsTheBanksOwnNameAndExtension) {
  struct Case {
    const char* bank;
    int row9Length;
    const char* row9;
  };
  // A short name is padded to eight characters before its extension, while a long one shows whole,
  // so the row's length differs per case.
  const Case cases[] = {
      {"BANK.PBK", 45, "Presets were changed. Save as:   BANK    .PBK"},
      {"Proteus1Presets.syx", 52, "Presets were changed. Save as:   Proteus1Presets.syx"},
  };
  for (const auto& c : cases) {
    BankDesk desk;
    desk.Add(c.bank, RealBank());
    // Edit gives false here because the keys end while the window still waits for a name.
    EXPECT_FALSE(desk.Edit(c.bank, kEditFirst));
    EXPECT_EQ(desk.h.Text(8, 7, 16), "╒[Save File As]═") << c.bank;
    EXPECT_EQ(desk.h.Text(9, 9, c.row9Length), c.row9) << desk.h.Dump();
    EXPECT_EQ(desk.h.Text(10, 9, 29), "Press ESC to exit w/o saving.") << c.bank;
  }
}

// The bank's own name, as shown or typed in any case, writes back to the file on disk.
TEST(FinishBank, TheBanksOwnNameInAnyCaseWritesTheBankBack) {
  const std::pair<const char*, KeyList> cases[] = {
      {"unchanged", {key::kEnter}},
      {"upper case", SaveAs("MYBANK")},
      {"with a blank", SaveAs("my bank")},
  };
  for (const auto& [what, keys] : cases) {
    BankDesk desk;
    desk.Add("mybank.pbk", DemoBank());
    ASSERT_TRUE(desk.Edit("mybank.pbk", Join({kEditFirst, keys}))) << what;
    // The old file is kept as mybank.BAK, and the saved file keeps its lower-case name whatever
    // case was typed.
    EXPECT_EQ(desk.Listing(), (std::vector<std::string>{"mybank.BAK", "mybank.pbk"})) << what;
    EXPECT_TRUE(test::SameBytes(desk.Bytes("mybank.pbk"), Renamed(DemoBank(), 1, "Edited")))
        << what;
    EXPECT_TRUE(test::SameBytes(desk.Bytes("mybank.BAK"), DemoBank())) << what;
    EXPECT_FALSE(desk.h.ctx.presets.bankWritten) << what;
    EXPECT_EQ(desk.h.ctx.foot.Text(), "Saved " + desk.dir / "mybank.pbk") << what;
  }
}

TEST(FinishBank, ANewNameMakesANewBankAndEscSavesNothing) {
  struct Case {
    KeyList keys;
    std::vector<std::string> listing;
  };
  // The listing holds BANK.BAK in both cases, Esc included, and BANK.PBK keeps the unedited bytes.
  const Case cases[] = {
      {SaveAs("my new"), {"BANK.BAK", "BANK.PBK", "MYNEW.PBK"}},
      {{key::kEsc}, {"BANK.BAK", "BANK.PBK"}},
  };
  for (const auto& c : cases) {
    BankDesk desk;
    desk.Add("BANK.PBK", DemoBank());
    ASSERT_TRUE(desk.Edit("BANK.PBK", Join({kEditFirst, c.keys})));
    EXPECT_EQ(desk.Listing(), c.listing);
    EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), DemoBank()));
    if (c.listing.size() == 3) {
      EXPECT_TRUE(test::SameBytes(desk.Bytes("MYNEW.PBK"), Renamed(DemoBank(), 1, "Edited")));
      EXPECT_EQ(desk.h.ctx.foot.Text(), "Saved " + desk.dir / "MYNEW.PBK");
    } else {
      EXPECT_EQ(desk.h.ctx.foot.Text().find("Saved"), std::string::npos);
    }
  }
}

// Another bank of that name, in any case: asked once, then Enter overwrites it under its own
// name; another name is checked afresh.
TEST(FinishBank, FileAlreadyExistsAsksOnceForAnotherBank) {
  BankDesk asked;
  asked.Add("BANK.PBK", DemoBank());
  asked.Add("other.pbk", "other bank");
  EXPECT_FALSE(asked.Edit("BANK.PBK", Join({kEditFirst, SaveAs("OTHER")})));
  // OTHER matches other.pbk despite the case, so the question opens and the name is asked again on
  // row 9.
  EXPECT_EQ(asked.h.Text(2, 8, 24), "╒[File already exists!]═");
  EXPECT_EQ(asked.h.Text(3, 12, 29), "-Press Enter to overwrite, or");
  EXPECT_EQ(asked.h.Text(4, 12, 18), "-Enter a new name.");
  EXPECT_EQ(asked.h.Text(9, 42, 12), "OTHER   .PBK") << "asked again under the message";

  const std::string edited = Renamed(DemoBank(), 1, "Edited");
  struct Case {
    KeyList keys;
    const char* thirdBank;  // a bank already there, or none
    std::vector<std::string> listing;
    const char* savedAs;
  };
  // Enter overwrites other.pbk under its own lower-case name, and the fresh name THIRD is saved at
  // once. Typing third matches Third.pbk and is asked about again, and Enter then writes under the
  // existing name.
  const Case cases[] = {
      {{key::kEnter}, nullptr, {"BANK.BAK", "BANK.PBK", "other.pbk"}, "other.pbk"},
      {SaveAs("THIRD"), nullptr, {"BANK.BAK", "BANK.PBK", "THIRD.PBK", "other.pbk"}, "THIRD.PBK"},
      {Join({SaveAs("third"), {key::kEnter}}),
       "Third.pbk",
       {"BANK.BAK", "BANK.PBK", "Third.pbk", "other.pbk"},
       "Third.pbk"},
  };
  for (const auto& c : cases) {
    BankDesk desk;
    desk.Add("BANK.PBK", DemoBank());
    desk.Add("other.pbk", "other bank");
    if (c.thirdBank != nullptr) desk.Add(c.thirdBank, "third bank");
    ASSERT_TRUE(desk.Edit("BANK.PBK", Join({kEditFirst, SaveAs("OTHER"), c.keys}))) << c.savedAs;
    EXPECT_EQ(desk.Listing(), c.listing) << c.savedAs;
    EXPECT_TRUE(test::SameBytes(desk.Bytes(c.savedAs), edited)) << c.savedAs;
    EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), DemoBank())) << c.savedAs;
  }
}

// A name of blanks only is refused, and the name is asked again.
TEST(FinishBank, AnEmptyNameIsRefused) {
  BankDesk asked;
  asked.Add("BANK.PBK", DemoBank());
  EXPECT_FALSE(asked.Edit("BANK.PBK", Join({kEditFirst, SaveAs("   ")})));
  EXPECT_TRUE(asked.Shows("[No name]")) << asked.h.Dump();

  BankDesk desk;
  desk.Add("BANK.PBK", DemoBank());
  ASSERT_TRUE(
      desk.Edit("BANK.PBK", Join({kEditFirst, SaveAs("   "), {key::Typed('x')}, SaveAs("NEW")})));
  EXPECT_EQ(desk.Listing(), (std::vector<std::string>{"BANK.BAK", "BANK.PBK", "NEW.PBK"}));
}

// A save that fails keeps the working copy, with every saved preset in it, and says where.
TEST(FinishBank, AFailedSaveKeepsTheWorkingCopyAndNamesIt) {
  BankDesk asked;
  asked.Add("BANK.PBK", DemoBank());
  asked.AddFolder("NEW.PBK");  // the final rename cannot replace a directory
  EXPECT_FALSE(asked.Edit("BANK.PBK", Join({kEditFirst, SaveAs("NEW")})));
  EXPECT_TRUE(asked.Shows("[Bank not saved]")) << asked.h.Dump();
  // The message names the working copy, BANK.$$$ in the bank's folder.
  EXPECT_TRUE(asked.Shows(asked.dir / "BANK.$$$")) << asked.h.Dump();

  BankDesk desk;
  desk.Add("BANK.PBK", DemoBank());
  desk.AddFolder("NEW.PBK");
  ASSERT_TRUE(desk.Edit("BANK.PBK", Join({kEditFirst, SaveAs("NEW"), {key::Typed('x')}})));
  // The working copy stays beside the backup with the edited bytes, while the original and the
  // folder NEW.PBK are left as they were.
  EXPECT_EQ(desk.Listing(),
            (std::vector<std::string>{"BANK.$$$", "BANK.BAK", "BANK.PBK", "NEW.PBK"}));
  EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.$$$"), Renamed(DemoBank(), 1, "Edited")));
  EXPECT_TRUE(test::SameBytes(desk.Bytes("BANK.PBK"), DemoBank()));
  // A failed save puts no Saved message in the footer.
  EXPECT_EQ(desk.h.ctx.foot.Text().find("Saved"), std::string::npos);
}

}  // namespace
}  // namespace pk
