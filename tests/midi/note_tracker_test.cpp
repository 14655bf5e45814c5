/*
 * Checks that NoteTracker follows which notes sound from the raw bytes given to Sending, with Sent
 * marking that send as done. Sounding scans all 16 channels and 128 notes and compares Count with
 * what it finds, so every case checks both. NoteOffs builds the bytes that turn off each sounding
 * note. Clear empties the tracker.
 */
#include "midi/note_tracker.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/hex.h"

namespace pk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Notes = std::set<std::pair<int, int>>;  // channel, note

// Each pair of hex digits becomes one byte. A last odd digit is dropped by the i + 1 bound, so
// "903" gives only 0x90.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(
        static_cast<std::uint8_t>(HexDigitValue(hex[i]) * 16 + HexDigitValue(hex[i + 1])));
  }
  return bytes;
}

Notes Sounding(const NoteTracker& tracker) {
  Notes notes;
  for (int channel = 0; channel < 16; ++channel) {
    for (int note = 0; note < 128; ++note) {
      if (tracker.Sounding(channel, note)) notes.insert({channel, note});
    }
  }
  // Count must agree with a full scan, so a counter that drifts from the table fails every case.
  EXPECT_EQ(tracker.Count(), static_cast<int>(notes.size()));
  return notes;
}

TEST(NoteTracker, FollowsTheNotesOfAByteStream) {
  struct Case {
    const char* what;
    std::vector<std::string> sends;  // hex, one string a send
    Notes sounding;
  };
  const Case cases[] = {
      {"note-on", {"903C40"}, {{0, 60}}},
      {"running status", {"903C403E40"}, {{0, 60}, {0, 62}}},
      {"velocity 0 is a note-off", {"903C40", "903C00"}, {}},
      {"note-off message", {"933C40", "833C7F"}, {}},
      {"each channel its own", {"953C40", "903C00"}, {{5, 60}}},
      {"one message over several sends", {"90", "3C", "40"}, {{0, 60}}},
      {"real-time byte inside a message", {"903CF840"}, {{0, 60}}},
      {"off and on again in one send", {"903C40", "903C00903C40"}, {{0, 60}}},
      {"no notes inside a SysEx, no running status after it", {"F0183C40F73C40"}, {}},
      {"a status byte ends an unfinished SysEx", {"F01804", "923040"}, {{2, 48}}},
      {"All Notes Off", {"903C40913E40", "B07B00"}, {{1, 62}}},
      {"All Sound Off", {"9F3C40", "BF7800"}, {}},
      {"other controllers change nothing", {"903C40", "B00700"}, {{0, 60}}},
  };
  for (const auto& c : cases) {
    NoteTracker tracker;
    for (const auto& send : c.sends) {
      tracker.Sending(FromHex(send));
      tracker.Sent();
    }
    EXPECT_EQ(Sounding(tracker), c.sounding) << c.what;
  }
}

// A send cut short may or may not have reached the device: its note-ons count, its
// note-offs do not.
TEST(NoteTracker, BeforeASendIsDoneOnlyItsNoteOnsCount) {
  NoteTracker tracker;
  tracker.Sending(FromHex("903C40"));
  tracker.Sent();
  // This send holds a note-off for 60 and a note-on for 62 on channel 1. Before Sent only the
  // note-on counts, so 60 still sounds.
  tracker.Sending(FromHex("903C00913E40"));
  EXPECT_EQ(Sounding(tracker), (Notes{{0, 60}, {1, 62}}));
  tracker.Sent();
  EXPECT_EQ(Sounding(tracker), (Notes{{1, 62}}));
}

TEST(NoteTracker, NoteOffsTurnOffEachSoundingNoteOnItsChannel) {
  NoteTracker tracker;
  EXPECT_TRUE(tracker.NoteOffs().empty());
  tracker.Sending(FromHex("993C40902640903C40"));
  tracker.Sent();
  // The offs are note-ons at velocity 0, in channel then note order rather than send order:
  // channel 0 notes 0x26 and 0x3C, then channel 9 note 0x3C.
  EXPECT_EQ(tracker.NoteOffs(), FromHex("902600903C00993C00"));
  tracker.Clear();
  EXPECT_EQ(tracker.Count(), 0);
  EXPECT_TRUE(tracker.NoteOffs().empty());
}

}  // namespace
}  // namespace pk
