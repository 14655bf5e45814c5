#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "channel/channel_settings.h"

namespace pk {

// The channel settings' file, beside the settings file in the program directory.
inline constexpr std::string_view kChannelFileName = "PKCHAN.CFG";
// Its first line; a file with another one is from another version and is not read.
inline constexpr std::string_view kChannelFileVersionLine = "Patchkeeper channels 1";
// A larger file is not read: the real one is well under a kilobyte.
inline constexpr std::size_t kMaxChannelFileSize = 64 * 1024;

// The file's text: the version line, then one line per channel,
// "Channel 3 = 0100 0764 0A40 00 00 00 00" (switch, volume, pan, controller 1, amount 1,
// controller 2, amount 2).
std::string ChannelFileText(const ChannelSettings& settings);

// The settings in a file's text, record 0 at the defaults; nullopt and the reason (one
// phrase, "it is from another version") when the text is not a whole, valid file of this
// version. Lines may end in CR LF. Pure: no I/O.
std::optional<ChannelSettings> ParseChannelFileText(std::string_view text, std::string& reason);

// The settings kept in the directory. A missing file gives the defaults silently; a
// damaged, foreign or unreadable one gives the defaults and a problem text for the user
// that names the file. The file is left as it is either way.
struct ChannelLoadResult {
  ChannelSettings settings = DefaultChannelSettings();
  std::string problem;
};
ChannelLoadResult LoadChannelSettings(const std::string& directory);

// A file in the directory that is there but could not be read or understood is renamed
// to PKCHAN.CFG.bad, so that saving the channels never loses it; true when nothing had to
// be kept or it was. Never renames over an existing PKCHAN.CFG.bad.
bool KeepUnreadableChannelFile(const std::string& directory, std::string& error);

// Replaces the file in the directory (made when missing) atomically, keeping a file that
// could not be read first (KeepUnreadableChannelFile). On failure the old file stays and
// `error` says why.
bool SaveChannelSettings(const std::string& directory, const ChannelSettings& settings,
                         std::string& error);

}  // namespace pk
