/*
 * Builds what the user reads: PortMessage puts the port name in front, FullSentence ends the text
 * with a stop.
 */
#include "midi/port_message.h"

namespace pk {

std::string PortMessage(std::string_view portName, std::string_view reason) {
  return FullSentence("MIDI port " + std::string(portName) + ": " + std::string(reason));
}

std::string FullSentence(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  // "gone\n" becomes "gone."; "Done!" stays; empty text stays empty.
  if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?') {
    text += '.';
  }
  return text;
}

}  // namespace pk
