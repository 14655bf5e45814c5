#pragma once

#include <string>
#include <string_view>

namespace pk {

struct Context;
struct BankSession;

// Draws the page of the preset being edited (the edit copy) with its name.
void DrawPresetPage(Context& ctx, std::string_view name);

// The page loop: returns when session.position has become 0 (Esc on the preset list).
void EditPresets(Context& ctx, BankSession& session, std::string& name);

}  // namespace pk
