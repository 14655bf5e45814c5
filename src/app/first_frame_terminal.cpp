#include "app/first_frame_terminal.h"

#include <utility>

namespace pk {

Key FirstFrameTerminal::ReadKey() {
  Present();
  return inner_.ReadKey();
}

Key FirstFrameTerminal::WaitKey() {
  Present();
  return inner_.WaitKey();
}

void FirstFrameTerminal::Present() {
  inner_.Present();
  // Taken first: the work may wait for keys itself.
  if (const auto work = std::exchange(work_, nullptr)) work();
}

}  // namespace pk
