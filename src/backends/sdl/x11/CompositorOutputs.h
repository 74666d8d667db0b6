// What an X server that is XWayland stands on: whether it is XWayland (its RandR outputs are
// named XWAYLAND0, XWAYLAND1, ...), and the outputs of the Wayland compositor behind it as the
// compositor tells them, in its own pixels, which XWayland does not pass on to X clients: from
// them the game tells whether the X screen is at the outputs' logical size (the compositor
// enlarges X windows) or has all their pixels (it does not).
#pragma once

#include <vector>

#include "backends/sdl/window/DesktopScale.h"

struct _XDisplay;

namespace zen::sdl {

// Whether the X server on display is XWayland.
bool IsXWayland(_XDisplay* display);

// The compositor's outputs, each at its place in the compositor's space with its current mode's
// size as shown (a turned output's sides swapped). Empty when no compositor answers (none at
// WAYLAND_DISPLAY, or at wayland-0 without it).
std::vector<DesktopScale::Area> CompositorOutputs();

}  // namespace zen::sdl
