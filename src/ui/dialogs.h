#pragma once

#include <string>

namespace pk {

struct Context;

// Waits for any key and discards it.
void Hold(Context& ctx);
// Waits for one key: "Y" for y or Y, "N" for anything else.
std::string AskYesNo(Context& ctx);

}  // namespace pk
