/*
 * Talks to the X server over SDL's own connection, about SDL's window and the root window. The
 * constructor records the root window's size; WatchScreenSize then has the root's ConfigureNotify
 * events delivered through SDL, and ScreenChanged compares each with the recorded size and updates
 * it. AskFullscreenWhenShown edits the window's properties, which a window manager reads when the
 * window is mapped. Requests that change something end with XFlush, since Xlib otherwise holds
 * them in its buffer.
 */
#include "backends/sdl/X11Desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "backends/sdl/SdlError.h"

namespace zen::sdl {

std::unique_ptr<X11Desktop> X11Desktop::For(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) throw SdlError("SDL_GetWindowWMInfo");
  if (info.subsystem != SDL_SYSWM_X11) return nullptr;
  return std::unique_ptr<X11Desktop>(new X11Desktop(info.info.x11.display, info.info.x11.window));
}

// The size read here is the first old size ScreenChanged reports. If the attributes cannot be had
// it stays 0 by 0.
X11Desktop::X11Desktop(_XDisplay* display, unsigned long window)
    : display_(display), window_(window), root_(DefaultRootWindow(display)) {
  XWindowAttributes root{};
  if (XGetWindowAttributes(display_, root_, &root) != 0) {
    screen_width_ = root.width;
    screen_height_ = root.height;
  }
}

std::string X11Desktop::Resources() const {
  const char* resources = XResourceManagerString(display_);
  return resources != nullptr ? resources : "";
}

void X11Desktop::AskFullscreenWhenShown() {
  const Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
  // SDL has put skip-taskbar there; full screen joins it.
  std::vector<Atom> atoms;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The 64 counts 32-bit units, so up to 64 atoms are read. Xlib hands format 32 data over as an
  // array of longs, which is why it can be read as Atom whatever the width of a long.
  if (XGetWindowProperty(display_, window_, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    if (type == XA_ATOM && format == 32) {
      const auto* held = reinterpret_cast<const Atom*>(data);
      atoms.assign(held, held + count);
    }
    XFree(data);
  }
  if (std::find(atoms.begin(), atoms.end(), fullscreen) == atoms.end()) {
    atoms.push_back(fullscreen);
    // PropModeReplace writes the whole list anew, so the atoms already held have to be in it or
    // they would be lost.
    XChangeProperty(display_, window_, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
  }
  // SDL pins a window that is not resizable to its size; a full-screen window has to take the
  // screen's new size when the screen changes, so the pin goes.
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) return;
  long supplied = 0;
  if (XGetWMNormalHints(display_, window_, hints, &supplied) != 0) {
    // Only the two size flags are cleared; the other hints go back as they were read.
    hints->flags &= ~(PMinSize | PMaxSize);
    XSetWMNormalHints(display_, window_, hints);
  }
  XFree(hints);
  XFlush(display_);
}

void X11Desktop::WatchScreenSize() {
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  // Whatever SDL selected on the root window stays selected.
  XWindowAttributes root{};
  const long selected =
      XGetWindowAttributes(display_, root_, &root) != 0 ? root.your_event_mask : 0;
  // XSelectInput replaces this client's whole event mask for the window, hence the old mask is
  // joined in.
  XSelectInput(display_, root_, selected | StructureNotifyMask);
  XFlush(display_);
}

std::optional<X11Desktop::ScreenChange> X11Desktop::ScreenChanged(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& event = message.msg.x11.event;
  // The game's own window sends ConfigureNotify too when it moves or changes size; only the root's
  // stands for the screen.
  if (event.type != ConfigureNotify || event.xconfigure.window != root_) return std::nullopt;
  const ScreenChange change{screen_width_, screen_height_, event.xconfigure.width,
                            event.xconfigure.height};
  // Repeated events of the same size are dropped. Going from 1920x1080 to 1280x720 yields {1920,
  // 1080, 1280, 720} once; a second event with 1280x720 yields nothing.
  if (change.width == change.old_width && change.height == change.old_height) return std::nullopt;
  screen_width_ = change.width;
  screen_height_ = change.height;
  return change;
}

void X11Desktop::Place(const SDL_Rect& rect) {
  XMoveResizeWindow(display_, window_, rect.x, rect.y, static_cast<unsigned>(rect.w),
                    static_cast<unsigned>(rect.h));
  XFlush(display_);
}

bool X11Desktop::WaitForInput(int wake, std::optional<std::int64_t> timeout_us) {
  // What SDL asked of the server goes out first, and what Xlib has already read is input too.
  XFlush(display_);
  // Events Xlib has already taken off the socket no longer make it readable, so ppoll would sleep
  // while they wait in the queue.
  if (XEventsQueued(display_, QueuedAlready) > 0) return true;
  pollfd waited[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wake, POLLIN, 0}};
  timespec limit{};
  if (timeout_us) {
    // With no time left there is no wait, and the answer is true, so the caller pumps events.
    if (*timeout_us <= 0) return true;
    // For example, 1500000 us becomes 1 s and 500000000 ns; tv_nsec has to stay below one second.
    limit.tv_sec = static_cast<time_t>(*timeout_us / 1000000);
    limit.tv_nsec = static_cast<long>(*timeout_us % 1000000) * 1000;
  }
  // A signal (Ctrl+C) ends the wait as input does: the pump turns it into SDL's quit event.
  const int ready = ppoll(waited, wake >= 0 ? 2 : 1, timeout_us ? &limit : nullptr, nullptr);
  if (ready < 0 && errno != EINTR) {
    throw SdlError::Plain(std::string("waiting for input: ") + std::strerror(errno));
  }
  // Zero means the timeout passed. After a signal ready is -1, which counts as input.
  return ready != 0;
}

}  // namespace zen::sdl
