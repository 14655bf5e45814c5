/*
 * Owns one MidiPort and routes every outgoing byte through Send, which refuses malformed SysEx,
 * tracks sounding notes and drops the port when a send fails. Attach, Close and the destructor
 * release the tracked notes before the port changes, so notes are not left hanging on a port that
 * goes away. The helper senders only build byte vectors for Send.
 */
#include "midi/midi_out.h"

#include "base/clock.h"
#include "base/hex.h"
#include "midi/port_message.h"
#include "midi/sysex_check.h"

namespace pk {

MidiOut::MidiOut(Clock& clock) : clock_(clock) {}

MidiOut::~MidiOut() {
  try {
    Close();
  } catch (...) {
    // Nothing more can be done for the notes here; the port still closes.
  }
}

void MidiOut::Attach(std::unique_ptr<MidiPort> port, int dataPort) {
  ReleaseNotes();
  port_ = std::move(port);
  // With no port, dataPort_ becomes 0 whatever the caller passed.
  dataPort_ = port_ ? dataPort : 0;
}

void MidiOut::Close() {
  ReleaseNotes();
  // Drain runs after the note-offs are handed to the port, so they can leave before the port is
  // released.
  if (Enabled()) port_->Drain();
  Attach(nullptr, 0);
}

void MidiOut::ReleaseNotes() {
  if (Enabled() && notes_.Count() > 0) {
    std::string error;
    port_->Send(notes_.NoteOffs(), error);
  }
  notes_.Clear();
}

bool MidiOut::Send(const std::vector<std::uint8_t>& bytes) {
  if (!Enabled() || bytes.empty()) return false;
  if (const std::string_view fault = MalformedSysEx(bytes); !fault.empty()) {
    if (onRefused) onRefused("Not sent: " + std::string(fault) + ".");
    return false;
  }
  notes_.Sending(bytes);
  std::string error;
  const bool wasConnected = port_->Connected();
  // A failed send drops the port and forgets the notes; the message is built first, while the
  // port's name can still be read.
  if (!port_->Send(bytes, error)) {
    const std::string message = PortMessage(port_->Name(), error);
    port_.reset();
    dataPort_ = 0;
    notes_.Clear();
    if (onFailure) onFailure(message);
    return false;
  }
  const bool connected = port_->Connected();
  // onConnectionChange fires only when Connected() differs before and after this one send.
  if (connected != wasConnected && onConnectionChange) onConnectionChange();
  if (!connected) {
    notes_.Clear();  // nothing reached the receiver, so nothing sounds there
    return false;
  }
  notes_.Sent();
  return true;
}

void MidiOut::AllNotesOff() {
  if (notes_.Count() > 0) Send(notes_.NoteOffs());
}

std::uint8_t MidiOut::PutMidiByte(std::uint8_t byte) {
  // The result of Send is ignored; this always returns 0.
  Send({byte});
  return 0;
}

void MidiOut::ResetMidiPort() {
  if (Enabled()) port_->Reset();
}

void MidiOut::SendHexString(std::string_view hex, int& readBack) {
  if (!Enabled()) return;
  std::vector<std::uint8_t> bytes;
  // Two hex characters per byte; an odd-length string ends with a one-character slice.
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(HexLeadingDigitsValue(hex.substr(i, 2))));
  }
  Send(bytes);
  readBack = 0;
}

void MidiOut::SendHexString(std::string_view hex) {
  int readBack = 0;
  SendHexString(hex, readBack);
}

bool MidiOut::SendByteString(std::string_view bytes) {
  if (!Enabled()) return false;
  return Send(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void MidiOut::NoteOn(int status, int note, int velocity) {
  Send({static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(note),
        static_cast<std::uint8_t>(velocity)});
}

void MidiOut::NoteOff(int status, int note) {
  // A note-on with velocity 0 serves as the note-off, so the same three-byte send is used.
  NoteOn(status, note, 0);
}

void MidiOut::LineDelay(int count) {
  if (count <= 0) return;
  // One block of 25 scan lines at 31.47 kHz lasts about 0.794 ms.
  clock_.Sleep(Clock::Duration{static_cast<long long>((count + 1) * 794)});
}

}  // namespace pk
