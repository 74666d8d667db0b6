#include "backends/sdl/input/SdlEvents.h"

namespace zen::sdl {

// SDL's own wait wakes on a post from another thread: nothing of the game's own to wake.
void PreparePumpWake() {}
void WakePump() {}

}  // namespace zen::sdl
