// The descriptor of the game's own that each post of a game event wakes, for the X11 pump,
// which waits on the X connection itself rather than in SDL (see X11Desktop).
#pragma once

namespace zen::sdl {

// Readable once a game event has been posted since the last ClearPumpWake; -1 if the system
// gave no descriptor (then only SDL's own wait wakes on a post).
int PumpWakeDescriptor();
void ClearPumpWake();

}  // namespace zen::sdl
