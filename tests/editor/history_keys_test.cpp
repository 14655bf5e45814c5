#include "editor/history_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/bank_desk.h"
#include "editor/page_fixture.h"
#include "platform/keys.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"
#include "ui/number_field.h"

namespace pk {
namespace {

using test::EditHarness;
using test::Join;
using test::KeyList;
using test::PageFixture;
using Bytes = std::vector<std::uint8_t>;

// Dump 1 of this bank holds preset 64, whose layer 1 volume has room both ways.
constexpr const char* kBank = "Proteus1Presets.syx";
constexpr int kVolumeRow = 6, kLayer1Column = 25;

const KeyList kToVolume1 = {key::kAlt1, key::kTab, key::kTab, key::kTab, key::kTab};

KeyList Repeat(Key k, int times) {
  return KeyList(static_cast<std::size_t>(times), k);
}

int Volume1(const std::string& record) {
  return ParamValue(FieldText(record, Field::Volume1));
}

void Queue(EditHarness& h, const KeyList& keys) {
  for (const Key k : keys) h.terminal.keys.push_back(k);
}

bool ScreenShows(const EditHarness& h, const std::string& text) {
  return h.Dump().find(text) != std::string::npos;
}

// From the volume of layer 1: the record each sequence ends at, and the value shown back in
// its place on the page.
TEST(HistoryKeys, UndoAndRedoOnThePageAndInItsSections) {
  using namespace key;
  const Key altU = Alt('u'), altR = Alt('r');
  struct Case {
    const char* what;
    KeyList keys;  // after the keys to the volume
    int change;    // of the volume against the preset as read
    bool asRead;   // the whole edit copy is the preset as read
  };
  const Case cases[] = {
      {"ten presses of + and one undo", Join({Repeat(kPlus, 10), {altU}}), 0, true},
      {"then redo", Join({Repeat(kPlus, 10), {altU, altR}}), 10, false},
      {"Alt-Backspace undoes too", {kPlus, kPlus, kAltBackspace}, 0, true},
      {"undo past the first step does nothing", {kPlus, altU, altU, altU}, 0, true},
      {"a new edit clears the redo", {kPlus, altU, kMinus, altR}, -1, false},
      {"a move between ends the run", {kPlus, kPlus, kTab, kShiftTab, kPlus, altU}, 2, false},
      {"each key's run is a step", {kPlus, kPlus, kRight, altU}, 2, false},
      {"undo at the page level", {kPlus, kEsc, altU}, 0, true},
      {"undo of another field's step", {kPlus, kTab, kPlus, kShiftTab, altU, altU}, 0, true},
      {"an undo in the links section", {kPlus, kAltL, altU}, 0, true},
      {"an undo in the options column", {kPlus, kAltO, altU}, 0, true},
      {"an undo on the instrument name", {kPlus, kAlt1, altU}, 0, true},
      {"an undo on an option page, the page below shown again",
       {kPlus, kAltO, kEnter, altU, kEsc},
       0,
       true},
      {"an option page's own change undone", {kAltO, kEnter, kPlus, altU, kEsc}, 0, true},
      {"and redone", {kAltO, kEnter, kPlus, altU, altR, kEsc}, 0, false},
  };
  for (const Case& c : cases) {
    PageFixture page(1, kBank);
    const int asRead = Volume1(page.EditCopy());
    Queue(page.h, Join({kToVolume1, c.keys}));
    EXPECT_FALSE(page.Run());
    const int volume = Volume1(page.EditCopy());
    EXPECT_EQ(volume - asRead, c.change) << c.what;
    EXPECT_EQ(page.EditCopy() == page.h.ctx.presets.presetRecords[0], c.asRead) << c.what;
    const std::string shown = NumberForm(volume);
    EXPECT_EQ(page.h.Text(kVolumeRow, kLayer1Column, static_cast<int>(shown.size())), shown)
        << c.what;
  }
}

// Leaving the preset: the question comes only while the edit copy differs.
TEST(HistoryKeys, UndoToThePresetAsReadLeavesWithoutTheSaveQuestion) {
  using namespace key;
  const struct {
    KeyList keys;
    bool asked;
  } cases[] = {
      {Join({Repeat(kPlus, 10), {Alt('u'), kEsc, kEsc}}), false},
      {Join({Repeat(kPlus, 10), {Alt('u'), Alt('r'), kEsc, kEsc}}), true},
  };
  for (const auto& c : cases) {
    PageFixture page(1, kBank);
    const Bytes bank = page.BankBytes();
    Queue(page.h, Join({kToVolume1, c.keys}));
    EXPECT_FALSE(page.Run());
    EXPECT_EQ(ScreenShows(page.h, "*** Save Changes ***"), c.asked);
    EXPECT_EQ(ScreenShows(page.h, "Available Presets"), !c.asked);
    EXPECT_EQ(page.BankBytes(), bank);
  }
}

// A renamed preset gets its name back on the page with an undo, and the new one with a redo.
TEST(HistoryKeys, UndoTakesBackANewName) {
  PageFixture page(1, kBank);
  const std::string asRead = page.name;
  Queue(page.h, Join({test::RenameTo("Undone"), {key::Alt('u')}}));
  EXPECT_FALSE(page.Run());
  EXPECT_EQ(page.h.Text(1, 17, 12), asRead);
  EXPECT_EQ(page.EditCopy(), page.h.ctx.presets.presetRecords[0]);

  page.h.Keys({key::Alt('r')});
  EXPECT_FALSE(page.Run());
  EXPECT_EQ(page.h.Text(1, 17, 12), "Undone      ");
}

// F3 sends the preset as read as preset 0 and plays the phrase; the foot line says which
// of the two sounds; neither record changes.
TEST(HistoryKeys, F3PlaysThePresetAsStoredAndLeavesTheEditCopy) {
  using namespace key;
  const struct {
    const char* what;
    KeyList keys;
  } cases[] = {
      {"in a field", {kPlus, kF3}},
      {"at the page level", {kPlus, kEsc, kF3}},
      {"in the options column", {kPlus, kAltO, kF3}},
  };
  for (const auto& c : cases) {
    PageFixture page(1, kBank);
    page.h.EnableMidi();
    std::string footAtFirstNote;
    page.h.midiLog->onSend = [&](const std::vector<std::uint8_t>& message) {
      if (footAtFirstNote.empty() && message.size() == 3) footAtFirstNote = page.h.ShownRow(25);
    };
    const auto records = page.h.ctx.presets.presetRecords;
    // The preset as read, numbered 0 for the send.
    std::string storedRecord = records[0];
    ASSERT_NE(FieldText(storedRecord, Field::PresetNumber), "0000");
    SetFieldText(storedRecord, Field::PresetNumber, "0000");
    const std::string storedBytes = HexToBytes(storedRecord);
    const Bytes stored(storedBytes.begin(), storedBytes.end());
    Queue(page.h, Join({kToVolume1, c.keys}));
    EXPECT_FALSE(page.Run());

    const Bytes sent = page.h.MidiBytes();
    ASSERT_GT(sent.size(), 2u + 265u) << c.what;
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 2), (Bytes{0xC0, 0x00})) << c.what;
    EXPECT_EQ(Bytes(sent.begin() + 2, sent.begin() + 267), stored) << c.what;
    EXPECT_EQ(sent[267], 0x90) << c.what << ": then the notes";
    EXPECT_EQ(footAtFirstNote.find(" Playing A"), 0u) << footAtFirstNote;
    EXPECT_EQ(page.h.ctx.presets.presetRecords[0], records[0]) << c.what;
    EXPECT_EQ(Volume1(page.EditCopy()), Volume1(records[1]) + 1) << c.what;
  }
}

TEST(HistoryKeys, F1SaysTheEditSounds) {
  PageFixture page(1, kBank);
  page.h.EnableMidi();
  std::string footAtFirstNote;
  page.h.midiLog->onSend = [&](const std::vector<std::uint8_t>& message) {
    if (footAtFirstNote.empty() && message.size() == 3) footAtFirstNote = page.h.ShownRow(25);
  };
  page.h.Keys({key::kF1});
  EXPECT_FALSE(page.Run());
  EXPECT_EQ(footAtFirstNote.find(" Playing B"), 0u) << footAtFirstNote;
}

// The foot line counts the parameters that differ from the preset as read.
TEST(HistoryKeys, FootLineCountsTheChangedParameters) {
  using namespace key;
  const KeyList kToSoundStart = {kShiftTab, kShiftTab, kShiftTab};
  const struct {
    KeyList keys;
    const char* marker;  // "" for none
  } cases[] = {
      {kToVolume1, ""},
      {Join({kToVolume1, {kPlus}}), "Changed: 1"},
      {Join({kToVolume1, {kPlus, kPlus}, kToSoundStart, {kPlus}}), "Changed: 2"},
      {Join({kToVolume1, {kPlus}, kToSoundStart, {kPlus, Alt('u')}}), "Changed: 1"},
      {Join({kToVolume1, {kPlus}, kToSoundStart, {kPlus, Alt('u'), Alt('u')}}), ""},
      {Join({test::RenameTo("Undone"), kToVolume1, {kPlus}}), "Changed: 2"},
      // Discarded: the history and the count start again.
      {Join({kToVolume1, {kPlus, kEsc, kEsc, Typed('n'), kEnter, Alt('u')}}), ""},
  };
  for (const auto& c : cases) {
    PageFixture page(1, kBank);
    Queue(page.h, c.keys);
    EXPECT_FALSE(page.Run());
    const std::string foot = page.h.RowTrimmed(25);
    const std::string marker = c.marker;
    if (marker.empty()) {
      EXPECT_EQ(foot.find("Changed"), std::string::npos) << foot;
    } else {
      EXPECT_EQ(foot.size(), 79u) << foot;
      EXPECT_EQ(foot.substr(foot.size() - marker.size()), marker) << foot;
    }
  }
}

}  // namespace
}  // namespace pk
