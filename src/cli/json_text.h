#pragma once

#include <string>
#include <string_view>

namespace pk {

// The text as a JSON string, quotes included. Bytes above 7F are taken as Latin-1, so
// that any name out of a dump gives valid UTF-8.
std::string JsonString(std::string_view text);

// The text with control bytes written as escapes ("\x1b", "\n") and everything else as it
// is: a file name on a terminal line that can neither change the terminal nor split the
// line.
std::string Escaped(std::string_view text);

// The text with control and non-ASCII bytes shown as '?', for a terminal line.
std::string Printable(std::string_view text);

}  // namespace pk
