#include "backends/sdl/x11/WaylandWindow.h"

#include <SDL_syswm.h>
#include <wayland-client-core.h>

#include <cstring>

#include "backends/sdl/base/SdlError.h"

namespace zen::sdl {

namespace {

// xdg_toplevel's request set_fullscreen(output), its twelfth (xdg-shell's stable protocol); an
// output of none leaves the choice to the compositor.
constexpr std::uint32_t kSetFullscreen = 11;

// SDL's Wayland objects of the window. Throws SdlError where it has none.
SDL_SysWMinfo WaylandInfo(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) throw SdlError("SDL_GetWindowWMInfo");
  if (info.subsystem != SDL_SYSWM_WAYLAND) {
    throw SdlError::Plain("SDL gave no Wayland display for the window");
  }
  return info;
}

void RoundtripOn(const SDL_SysWMinfo& info) {
  if (wl_display_roundtrip(info.info.wl.display) < 0) {
    throw SdlError::Plain("the connection to the Wayland compositor has failed");
  }
}

}  // namespace

bool WaylandWindow::Native() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "wayland") == 0;
}

Uint32 WaylandWindow::Flags() {
  return Native() ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
}

void WaylandWindow::ShowFullScreen(SDL_Window* window) {
  // SDL makes the toplevel as it shows the window; the compositor sees nothing until the first
  // frame, by which time it has the request.
  SDL_ShowWindow(window);
  const SDL_SysWMinfo info = WaylandInfo(window);
  if (info.info.wl.xdg_toplevel == nullptr) {
    throw SdlError::Plain("SDL gave no Wayland toplevel for the window");
  }
  auto* toplevel = reinterpret_cast<wl_proxy*>(info.info.wl.xdg_toplevel);
  // SDL follows the compositor's answer, here before the first frame as after its own request:
  // it takes the full-screen state and the output's size from the toplevel's configure, and the
  // output's scale once the surface enters it.
  wl_proxy_marshal_flags(toplevel, kSetFullscreen, nullptr, wl_proxy_get_version(toplevel), 0,
                         nullptr);
  RoundtripOn(info);
}

void WaylandWindow::Roundtrip(SDL_Window* window) {
  RoundtripOn(WaylandInfo(window));
}

}  // namespace zen::sdl
