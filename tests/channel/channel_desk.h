#pragma once

#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "channel/channel_box.h"
#include "channel/channel_editor.h"
#include "channel/channel_file.h"
#include "support/sound_harness.h"
#include "support/temp_dir.h"

namespace pk::test {

// The channel editor on its own, with MIDI captured and the settings kept in a fresh
// directory.
struct ChannelDesk {
  ChannelDesk() {
    h.ctx.settings.programDirectory = dir.Path();
    h.ctx.screen.colours.offset = 8;
    h.EnableMidi();
  }

  // Writes the settings file the editor opens with.
  void Keep(const ChannelSettings& settings) { dir.Write("PKCHAN.CFG", ChannelFileText(settings)); }

  // Runs the editor over the keys; true when it was left (Esc) before they ran out.
  bool Run(std::initializer_list<Key> keys) {
    h.Keys(keys);
    return h.RunCode([&] { ChannelEditor(h.ctx); });
  }

  // Every message sent, as upper-case hex.
  std::vector<std::string> Messages() const {
    std::vector<std::string> hex;
    for (const auto& message : h.midiLog->messages) {
      std::string text;
      for (auto byte : message) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
      }
      hex.push_back(text);
    }
    return hex;
  }

  // The 5 lines of channel n's box.
  std::vector<std::string> Box(int channel) const {
    const BoxOrigin origin = ChannelBoxOrigin(channel);
    std::vector<std::string> lines;
    for (int line = 0; line < 5; ++line) {
      lines.push_back(h.Text(origin.top + line, origin.left, kChannelBoxWidth));
    }
    return lines;
  }

  // All rows as the terminal last showed them: a window that waited for a key when the
  // script ran out is gone from the screen by then, not from here.
  std::string ShownDump() const {
    std::string out;
    for (int row = 1; row <= kScreenRows; ++row) out += h.ShownRow(row) + "\n";
    return out;
  }
  int ShownAttr(int row, int column) const {
    return h.terminal.shown[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)]
        .attribute;
  }

  int BoxAttr(int channel) const {
    const BoxOrigin origin = ChannelBoxOrigin(channel);
    return h.Attr(origin.top, origin.left);
  }

  // The channels whose boxes are not in the plain black on cyan.
  std::set<int> Highlighted() const {
    std::set<int> channels;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
      if (BoxAttr(channel) != 0x30) channels.insert(channel);
    }
    return channels;
  }

  SoundHarness h;
  TempDir dir;
};

inline constexpr int kSelectedAttr = 0x0F;  // white on black
inline constexpr int kEditingAttr = 0x1F;   // white on blue

// The enable message of channel 1: on.
inline constexpr const char* kChannel1On = "F01804000300030100F7";

}  // namespace pk::test
