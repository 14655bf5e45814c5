/*
 * Converts text for output in three ways. JsonString quotes it for JSON. Escaped writes control
 * bytes as escapes. Printable turns every control byte and every byte from 0x7F up into '?'.
 */
#include "cli/json_text.h"

#include <cstdio>

namespace pk {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
      out += escaped;
    } else if (byte >= 0x80) {
      // Latin-1 to UTF-8 in two bytes: E9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x7F up are replaced one for one, so the text keeps its length.
    if (byte < 0x20 || byte >= 0x7F) c = '?';
  }
  return out;
}

}  // namespace pk
