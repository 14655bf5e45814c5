#pragma once

#include <string_view>

namespace pk {

struct UiContext;

// A framed message in the middle of the screen until a key is pressed; the screen under
// it comes back afterwards. Long text is wrapped at blanks.
void ShowMessage(UiContext& ctx, std::string_view title, std::string_view text);

}  // namespace pk
