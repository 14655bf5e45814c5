// Feeds arbitrary text to the channel settings parser, and through a real file to the
// loader, and checks what must hold for any text: a text read holds valid records that
// write back to a text giving the same records, record 0 stays at the defaults, a text
// refused says why, and the loader gives what the parser gives for the file's bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "channel/channel_file.h"
#include "channel/channel_settings.h"
#include "fuzz_support.h"
#include "preset/preset_codec.h"

namespace {

using pk::fuzz::Require;
using pk::fuzz::ScratchDirectory;

// Names the failed check's line, so that a crash input tells which property broke.
void FuzzLoader(std::string_view text, const std::optional<pk::ChannelSettings>& parsed) {
  const std::string file = ScratchDirectory() + std::string(pk::kChannelFileName);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  const pk::ChannelLoadResult loaded = pk::LoadChannelSettings(ScratchDirectory());
  if (text.size() > pk::kMaxChannelFileSize) {
    Require(!loaded.problem.empty() && loaded.settings == pk::DefaultChannelSettings());
    return;
  }
  Require(loaded.problem.empty() == parsed.has_value());
  Require(loaded.settings == parsed.value_or(pk::DefaultChannelSettings()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string reason = "stale";
  const auto parsed = pk::ParseChannelFileText(text, reason);
  if (!parsed) {
    Require(!reason.empty() && reason != "stale");
  } else {
    Require(reason.empty());
    Require((*parsed)[0] == pk::DefaultChannelSettings()[0]);
    const std::string written = pk::ChannelFileText(*parsed);
    std::string again;
    Require(pk::ParseChannelFileText(written, again) == parsed);
    for (int channel = 1; channel <= pk::kChannelCount; ++channel) {
      for (const std::string& message :
           pk::ChannelMessages(pk::ChannelOf(*parsed, channel), channel)) {
        // Only the status byte (and a SysEx end) may have the top bit set.
        const std::string bytes = pk::HexToBytes(message);
        Require(bytes.size() * 2 == message.size());
        const std::size_t last = bytes.front() == '\xF0' ? bytes.size() - 1 : bytes.size();
        for (std::size_t i = 1; i < last; ++i) Require(static_cast<unsigned char>(bytes[i]) < 0x80);
      }
    }
  }
  FuzzLoader(text, parsed);
  return 0;
}
