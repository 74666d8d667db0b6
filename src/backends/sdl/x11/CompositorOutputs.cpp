/*
 * Answers two separate questions about the display server and keeps nothing between calls. The X
 * one reads RandR output names over the caller's connection. The Wayland one opens a connection of
 * its own: Global binds the outputs the registry announces and gives each an Output as listener
 * data, which Geometry and Mode fill while CompositorOutputs waits in its roundtrips.
 */
#include "backends/sdl/x11/CompositorOutputs.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace zen::sdl {

bool IsXWayland(_XDisplay* display) {
  int event_base = 0;
  int error_base = 0;
  if (XRRQueryExtension(display, &event_base, &error_base) == 0) return false;
  // The Current variant returns what the server already knows, without the slow probing of
  // hardware.
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
  if (resources == nullptr) return false;
  bool xwayland = false;
  for (int i = 0; i < resources->noutput && !xwayland; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
    if (output == nullptr) continue;
    // The view points into output's own memory, so the comparison has to come before the free.
    xwayland = std::string_view(output->name, static_cast<std::size_t>(output->nameLen))
                   .starts_with("XWAYLAND");
    XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
  return xwayland;
}

namespace {

struct Output {
  wl_output* proxy = nullptr;
  DesktopScale::Area area{};
  bool turned = false;
};

void Geometry(void* data, wl_output* /*output*/, int32_t x, int32_t y, int32_t /*width_mm*/,
              int32_t /*height_mm*/, int32_t /*subpixel*/, const char* /*make*/,
              const char* /*model*/, int32_t transform) {
  auto* output = static_cast<Output*>(data);
  output->area.x = x;
  output->area.y = y;
  // 90 and 270 degrees, flipped or not: the odd transforms.
  output->turned = (transform & 1) != 0;
}

void Mode(void* data, wl_output* /*output*/, uint32_t flags, int32_t width, int32_t height,
          int32_t /*refresh*/) {
  // An output may list several modes; without a current one its area stays 0 by 0.
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  auto* output = static_cast<Output*>(data);
  output->area.width = width;
  output->area.height = height;
}

void Done(void* /*data*/, wl_output* /*output*/) {}
void Scale(void* /*data*/, wl_output* /*output*/, int32_t /*factor*/) {}
// Sent from version 4 on only, which is never bound.
void Name(void* /*data*/, wl_output* /*output*/, const char* /*name*/) {}

// The slots follow the protocol's event order; Name fills the last two, name and description,
// which share a signature.
const wl_output_listener kOutputListener = {Geometry, Mode, Done, Scale, Name, Name};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
  if (std::strcmp(interface, wl_output_interface.name) != 0) return;
  auto& outputs = *static_cast<std::vector<std::unique_ptr<Output>>*>(data);
  auto output = std::make_unique<Output>();
  // Version 2 has every event read here and none that would need a listener more.
  output->proxy = static_cast<wl_output*>(
      wl_registry_bind(registry, name, &wl_output_interface, std::min<uint32_t>(version, 2)));
  // Nothing is stored without a proxy, so the destroy loop in CompositorOutputs needs no null
  // check.
  if (output->proxy == nullptr) return;
  // The listener keeps this raw pointer; the Output is on the heap, so its address holds as the
  // vector takes it and grows.
  wl_output_add_listener(output->proxy, &kOutputListener, output.get());
  outputs.push_back(std::move(output));
}

void GlobalRemove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

}  // namespace

std::vector<DesktopScale::Area> CompositorOutputs() {
  std::vector<DesktopScale::Area> areas;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return areas;
  std::vector<std::unique_ptr<Output>> outputs;
  wl_registry* registry = wl_display_get_registry(display);
  if (registry != nullptr) {
    wl_registry_add_listener(registry, &kRegistryListener, &outputs);
    // The first answer brings the outputs, the second their geometry and modes.
    if (wl_display_roundtrip(display) >= 0 && wl_display_roundtrip(display) >= 0) {
      for (const auto& output : outputs) {
        DesktopScale::Area area = output->area;
        // A mode is given unturned: 3840 by 2160 turned by 90 degrees becomes 2160 by 3840.
        if (output->turned) std::swap(area.width, area.height);
        if (area.width > 0 && area.height > 0) areas.push_back(area);
      }
    }
    // Runs after a failed roundtrip too, and before the disconnect, since the proxies belong to
    // the connection.
    for (const auto& output : outputs) wl_output_destroy(output->proxy);
    wl_registry_destroy(registry);
  }
  wl_display_disconnect(display);
  return areas;
}

}  // namespace zen::sdl
