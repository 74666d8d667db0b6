#include "backends/sdl/x11/X11Desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/base/AddressSpaceLimit.h"
#include "backends/sdl/base/SdlError.h"
#include "backends/sdl/window/DesktopScale.h"
#include "backends/sdl/x11/CompositorOutputs.h"
#include "backends/sdl/x11/WaylandWindow.h"
#include "backends/sdl/x11/X11PumpWake.h"

namespace zen::sdl {

std::unique_ptr<Desktop> MakeDesktop() {
  return std::make_unique<X11Desktop>();
}

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// The first X error while OpenGL is tried; the handler is the process's, and only the thread
// that makes the window talks to X.
int opengl_x_error = 0;

int KeepOpenGlError(Display* /*display*/, XErrorEvent* event) {
  if (opengl_x_error == 0) opengl_x_error = event->error_code;
  return 0;
}

}  // namespace

void RequireDisplay() {
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    throw SdlError::Plain("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
}

void X11Desktop::Attach(SDL_Window* window) {
  x11_.reset();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) throw SdlError("SDL_GetWindowWMInfo");
  if (info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  // ICCCM's sign of a window manager: it owns the screen's WM_Sn selection.
  const std::string manager_selection = "WM_S" + std::to_string(DefaultScreen(display));
  const bool window_manager =
      XGetSelectionOwner(display, XInternAtom(display, manager_selection.c_str(), False)) != None;
  Connection x11{display, info.info.x11.window, DefaultRootWindow(display),
                 window,  IsXWayland(display),  window_manager};
  XWindowAttributes root{};
  if (XGetWindowAttributes(x11.display, x11.root, &root) != 0) {
    x11.screen_width = root.width;
    x11.screen_height = root.height;
  }
  x11_ = x11;
  WatchScreenSize();
}

int X11Desktop::Scale(int width, int height) const {
  if (!x11_) return 1;
  const char* gdk_scale_set = std::getenv("GDK_SCALE");
  const auto gdk_scale =
      gdk_scale_set != nullptr ? std::optional<std::string_view>(gdk_scale_set) : std::nullopt;
  // On XWayland at the output's logical size the compositor enlarges what it shows, and a
  // second scale would make the game twice too large; at the output's own pixels (GNOME's
  // default layout) the desktop's scale counts as on X11, as it does on any other X server,
  // whatever WAYLAND_DISPLAY says.
  if (!x11_->xwayland) return DesktopScale::Factor(gdk_scale, Resources(), width, height);
  SDL_Rect bounds{};
  const int display = SDL_GetWindowDisplayIndex(x11_->sdl_window);
  if (display < 0) throw SdlError("SDL_GetWindowDisplayIndex");
  if (SDL_GetDisplayBounds(display, &bounds) != 0) throw SdlError("SDL_GetDisplayBounds");
  return DesktopScale::OnXWayland(DesktopScale::Area{bounds.x, bounds.y, width, height},
                                  CompositorOutputs(), gdk_scale, Resources());
}

Uint32 X11Desktop::WindowFlags() const {
  return WaylandWindow::Flags();
}

void X11Desktop::ShowFullScreen(SDL_Window* window, const std::optional<SDL_Rect>& geometry) {
  if (WaylandWindow::Native()) {
    WaylandWindow::ShowFullScreen(window);
    return;
  }
  if (!x11_) {
    Desktop::ShowFullScreen(window, geometry);
    return;
  }
  if (geometry) PlaceWindow(window, *geometry);
  if (!geometry && x11_->window_manager) {
    // Shown for the window manager to place (Placed): a line short of the display it was made
    // on, so that only a window manager's full-screen placing makes it cover a display. The
    // answers to what SDL's showing asks first (wlroots answers the raise with the window's
    // place as it stands) leave it short.
    const SDL_Rect made = WindowRect(window);
    XResizeWindow(x11_->display, x11_->window, static_cast<unsigned>(made.w),
                  static_cast<unsigned>(std::max(made.h - 1, 1)));
  }
  // Full screen is in the state the window is mapped with: a window manager makes it so as it
  // maps the window, and without one the window already covers its display.
  AskFullscreenWhenShown();
  SDL_ShowWindow(window);
  if (x11_->window_manager) AskFullscreenOfManager();
}

void X11Desktop::AskFullscreenOfManager() {
  // A window manager that comes to the window's creation only after the state was set writes
  // its own state over it as it maps the window (wlroots does, on a loaded machine): sway then
  // tiles the window. Asked again as EWMH asks it of a mapped window, it applies the state.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = x11_->window;
  event.xclient.message_type = XInternAtom(x11_->display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] =
      static_cast<long>(XInternAtom(x11_->display, "_NET_WM_STATE_FULLSCREEN", False));
  event.xclient.data.l[2] =
      static_cast<long>(XInternAtom(x11_->display, "_NET_WM_STATE_SKIP_TASKBAR", False));
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(x11_->display, x11_->root, False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XFlush(x11_->display);
}

bool X11Desktop::PlacesWindow() const {
  return WaylandWindow::Native() || (x11_ && x11_->window_manager);
}

bool X11Desktop::Placed(SDL_Window* window) {
  if (WaylandWindow::Native()) {
    // The compositor's answers to the frame just presented: full screen comes as a configure
    // (sway sends it only once a frame has mapped the window), and the output as the surface's
    // enter, once a frame at the full screen's size has come.
    WaylandWindow::Roundtrip(window);
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0) return false;
    return ++full_screen_frames_ >= 2;
  }
  if (!x11_) return true;
  if (!managed_) {
    // The window manager answers the map by taking the window into its frame (ReparentNotify)
    // or by placing it (a ConfigureNotify, real or, where it left the size, the synthetic one
    // that ICCCM asks of it; wlroots sends it too). SDL has handled these already and holds its
    // copies in the queue, for the game's pump.
    std::vector<SDL_Event> events(static_cast<std::size_t>(
        std::max(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT), 0)));
    const int count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_PEEKEVENT,
                                     SDL_SYSWMEVENT, SDL_SYSWMEVENT);
    for (int i = 0; i < count && !managed_; ++i) {
      const SDL_SysWMmsg* message = events[static_cast<std::size_t>(i)].syswm.msg;
      if (message == nullptr || message->subsystem != SDL_SYSWM_X11) continue;
      const XEvent& event = message->msg.x11.event;
      managed_ = (event.type == ConfigureNotify && event.xconfigure.window == x11_->window) ||
                 (event.type == ReparentNotify && event.xreparent.window == x11_->window);
    }
    if (!managed_) return false;
  }
  // A window manager may take the window first and make it full screen after. Its place is the
  // server's: SDL's copy may be out of date under a frame (weston's).
  Window child = None;
  Window root = None;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  const bool sized =
      XGetGeometry(x11_->display, x11_->window, &root, &x, &y, &width, &height, &border, &depth);
  if (!sized ||
      !XTranslateCoordinates(x11_->display, x11_->window, x11_->root, 0, 0, &x, &y, &child)) {
    return false;
  }
  const SDL_Rect placed{x, y, static_cast<int>(width), static_cast<int>(height)};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_RectEquals(&bounds, &placed)) {
      return true;
    }
  }
  return false;
}

std::string X11Desktop::Resources() const {
  const char* resources = XResourceManagerString(x11_->display);
  return resources != nullptr ? resources : "";
}

void X11Desktop::AskFullscreenWhenShown() {
  const Atom state = XInternAtom(x11_->display, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(x11_->display, "_NET_WM_STATE_FULLSCREEN", False);
  // SDL has put skip-taskbar there; full screen joins it.
  std::vector<Atom> atoms;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x11_->display, x11_->window, state, 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (type == XA_ATOM && format == 32) {
      const auto* held = reinterpret_cast<const Atom*>(data);
      atoms.assign(held, held + count);
    }
    XFree(data);
  }
  if (std::find(atoms.begin(), atoms.end(), fullscreen) == atoms.end()) {
    atoms.push_back(fullscreen);
    XChangeProperty(x11_->display, x11_->window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
  }
  // SDL pins a window that is not resizable to its size; a full-screen window has to take the
  // screen's new size when the screen changes, so the pin goes.
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) return;
  long supplied = 0;
  if (XGetWMNormalHints(x11_->display, x11_->window, hints, &supplied) != 0) {
    hints->flags &= ~(PMinSize | PMaxSize);
    XSetWMNormalHints(x11_->display, x11_->window, hints);
  }
  XFree(hints);
  XFlush(x11_->display);
}

void X11Desktop::WatchScreenSize() {
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  // Whatever SDL selected on the root window stays selected.
  XWindowAttributes root{};
  const long selected =
      XGetWindowAttributes(x11_->display, x11_->root, &root) != 0 ? root.your_event_mask : 0;
  XSelectInput(x11_->display, x11_->root, selected | StructureNotifyMask);
  XFlush(x11_->display);
}

std::optional<Desktop::ScreenChange> X11Desktop::ScreenChanged(const SDL_SysWMmsg& message) {
  if (!x11_) return std::nullopt;
  if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& event = message.msg.x11.event;
  if (event.type != ConfigureNotify || event.xconfigure.window != x11_->root) return std::nullopt;
  const ScreenChange change{x11_->screen_width, x11_->screen_height, event.xconfigure.width,
                            event.xconfigure.height};
  if (change.width == change.old_width && change.height == change.old_height) return std::nullopt;
  x11_->screen_width = change.width;
  x11_->screen_height = change.height;
  return change;
}

void X11Desktop::Place(SDL_Window* window, const SDL_Rect& rect) {
  if (!x11_) {
    Desktop::Place(window, rect);
    return;
  }
  XMoveResizeWindow(x11_->display, x11_->window, rect.x, rect.y, static_cast<unsigned>(rect.w),
                    static_cast<unsigned>(rect.h));
  XFlush(x11_->display);
}

bool X11Desktop::WaitsForInput() const {
  return x11_ && PumpWakeDescriptor() >= 0;
}

bool X11Desktop::WaitForInput(std::optional<std::int64_t> timeout_us) {
  if (!Poll(timeout_us)) return false;
  ClearPumpWake();
  return true;
}

bool X11Desktop::Poll(std::optional<std::int64_t> timeout_us) {
  const int wake = PumpWakeDescriptor();
  // What SDL asked of the server goes out first, and what Xlib has already read is input too.
  XFlush(x11_->display);
  if (XEventsQueued(x11_->display, QueuedAlready) > 0) return true;
  pollfd waited[2] = {{ConnectionNumber(x11_->display), POLLIN, 0}, {wake, POLLIN, 0}};
  timespec limit{};
  if (timeout_us) {
    if (*timeout_us <= 0) return true;
    limit.tv_sec = static_cast<time_t>(*timeout_us / 1000000);
    limit.tv_nsec = static_cast<long>(*timeout_us % 1000000) * 1000;
  }
  // A signal (Ctrl+C) ends the wait as input does: the pump turns it into SDL's quit event.
  const int ready = ppoll(waited, wake >= 0 ? 2 : 1, timeout_us ? &limit : nullptr, nullptr);
  if (ready < 0 && errno != EINTR) {
    throw SdlError::Plain(std::string("waiting for input: ") + std::strerror(errno));
  }
  return ready != 0;
}

SDL_Renderer* X11Desktop::TryOpenGl(SDL_Window* window,
                                    const std::function<SDL_Renderer*()>& make) const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return make();
  }
  Display* display = info.info.x11.display;
  XSync(display, False);
  opengl_x_error = 0;
  const XErrorHandler previous = XSetErrorHandler(KeepOpenGlError);
  SDL_Renderer* renderer = make();
  // Errors still on their way belong to the attempt too.
  XSync(display, False);
  XSetErrorHandler(previous);
  if (opengl_x_error != 0 && renderer != nullptr) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (opengl_x_error != 0) {
    char text[128] = {};
    XGetErrorText(display, opengl_x_error, text, sizeof text);
    SDL_SetError("the X server refused OpenGL: %s", text);
  }
  return renderer;
}

std::optional<std::string> X11Desktop::SoftwareDrawingReason() const {
  const std::optional<std::uint64_t> limit_bytes = AddressSpaceLimitBytes();
  if (!limit_bytes) return std::nullopt;
  return "the address space is limited to " + std::to_string(*limit_bytes / (1024 * 1024)) +
         " MB";
}

}  // namespace zen::sdl
