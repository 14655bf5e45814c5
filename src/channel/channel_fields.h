#pragma once

#include <string>

#include "channel/channel_settings.h"
#include "platform/keys.h"
#include "ui/number_field.h"

namespace pk {

struct SoundContext;

// The seven fields of a channel, in their ring order.
enum class ChannelField { Enable, Volume, Pan, Controller1, Amount1, Controller2, Amount2 };
inline constexpr int kChannelFieldCount = 7;

// The 4-character parameter field the field engine edits, taken from the record.
std::string ChannelEditText(const ChannelRecord& record, ChannelField field);
// Puts an edit text back into the record.
void StoreChannelEditText(ChannelRecord& record, ChannelField field, const std::string& editText);
// The message that sends the field's value to the board.
std::string ChannelFieldMessage(const ChannelRecord& record, ChannelField field, int channel);
// The field an exit leads to: Down goes round the ring, Up goes back, but from the switch
// to the pan; anything else stays.
ChannelField NextChannelField(ChannelField field, FieldExit exit);

// One select-and-key cycle on a field of channel n, the value shown in its box. F7 puts
// the whole channel back to the defaults, this field too: editText is then the default.
FieldExit EditChannelField(SoundContext& ctx, ChannelSettings& settings, int channel,
                           ChannelField field, Key& pressed, std::string& editText);

// Edits channel n in its box until Enter, Esc or Alt-S; after every key the field is
// stored and sent to the board.
void EditChannel(SoundContext& ctx, ChannelSettings& settings, int channel);

}  // namespace pk
