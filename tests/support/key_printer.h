#pragma once

#include <ostream>

#include "platform/keys.h"

namespace pk {

// Keys in test failures as what they are: "typed 97 'a'", "extended 59".
inline void PrintTo(const Key& pressed, std::ostream* out) {
  switch (pressed.kind) {
    case Key::Kind::None:
      *out << "no key";
      return;
    case Key::Kind::Typed:
      *out << "typed " << pressed.code;
      if (pressed.code >= 0x20 && pressed.code < 0x7F) {
        *out << " '" << static_cast<char>(pressed.code) << "'";
      }
      return;
    case Key::Kind::Extended:
      *out << "extended " << pressed.code;
      return;
  }
}

}  // namespace pk
