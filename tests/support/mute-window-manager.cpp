// A window manager that never answers: it holds the screen's WM_Sn selection, as a window
// manager does, and does nothing else, so a window mapped under it is neither taken into a
// frame nor placed. It prints "ready" once it holds the selection and runs until it is ended.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "mute-window-manager: cannot open the display\n");
    return 1;
  }
  const std::string name = "WM_S" + std::to_string(DefaultScreen(display));
  const Atom selection = XInternAtom(display, name.c_str(), False);
  const Window owner =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, selection, owner, CurrentTime);
  if (XGetSelectionOwner(display, selection) != owner) {
    std::fprintf(stderr, "mute-window-manager: %s is held by another\n", name.c_str());
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) pause();
}
