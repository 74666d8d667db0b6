// The real platform: one borderless window without a task-bar entry, made hidden at the place
// and size of its display and shown full screen there, its drawing surface a screen-sized
// texture, and input read from SDL by the place of each key. The game's screen is the display's
// pixels over the desktop's scale: its frames are enlarged by that factor, and fitted with
// black bars once the screen changes size under the running game; the pointer comes back
// through the same transform. Frames are composed only when the scene changed or the window was
// exposed, at most at the display's refresh rate and never by waiting: a frame that is not yet
// due is remembered and the pump wakes up for it, so timers keep their pace while frames are
// shown. Gamepads give the same keys and pointer moves. Every SDL failure is thrown as an
// SdlError. What the platform does its own way is asked of its Desktop.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "backends/sdl/base/CHandle.h"
#include "backends/sdl/draw/MessageBoxLayout.h"
#include "backends/sdl/window/Desktop.h"
#include "backends/sdl/window/PresentationTransform.h"
#include "backends/sdl/window/SdlLibraries.h"
#include "ui/Backend.h"
#include "ui/WindowSpec.h"

namespace zen::sdl {

class DrawingSurface;
class SdlCompositor;
class SdlGamepads;

class SdlBackend final : public Backend {
 public:
  // The pointer's shape: the crosshair over the game's surface, the desktop's arrow over a
  // message box.
  enum class Pointer { kCrosshair, kArrow };

  using SteadyClock = std::chrono::steady_clock;
  // Where the backend reads the time: the steady clock, or a virtual one in tests, so that frame
  // pacing is decided on a clock that a busy machine cannot move.
  using TimeSource = std::function<SteadyClock::time_point()>;

  // Makes the window hidden, with its caption, at its display's place and size (the created
  // geometry is the first one set and applies if it is still the last when the window is
  // shown). Throws when there is no
  // display (unless SDL_VIDEODRIVER names a headless driver) or when the window, its renderer or
  // its surface cannot be made.
  explicit SdlBackend(const WindowSpec& window, TimeSource now = &SteadyClock::now);
  ~SdlBackend() override;
  // Names the window's class on X11 and its app id on Wayland in the environment, where SDL's
  // video reads them; a class already named there is left as it is. Call it before any other
  // thread starts (the sound device's loading thread reads the environment, and a write beside
  // a read can crash the reader); the constructor names it too, which then changes nothing.
  static void NameWindowClass(const WindowSpec& window);
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::int64_t NowMs() const override;

  int ScreenWidthPixels() const override;
  int ScreenHeightPixels() const override;

  void SetWindowGeometry(const WindowGeometry& geometry) override;
  void ShowWindow() override;
  void CloseWindow() override;

  void ClearSurface(Colour colour) override;
  void DrawPoint(float x_twips, float y_twips, int width_pixels, Colour colour) override;

  void Pump(InputSink& sink, std::optional<std::int64_t> wake_ms) override;
  void Idle() override;
  void Present(const Scene& scene) override;

  // How many frames have been presented; for tests and measurements.
  std::uint64_t FramesPresented() const { return frames_presented_; }
  // The time a pump given wake_ms waits until at most: earlier for a frame that is due.
  std::optional<std::int64_t> PumpWakeMs(std::optional<std::int64_t> wake_ms) const;
  // Whether SDL's events are to be pumped even after a wait that nothing ended.
  bool PumpDue() const;
  // The notifications SDL's queue refused, and a held d-pad's repeat, to the sink.
  void TakeHeld(InputSink& sink);
  SDL_Window* Window() const { return window_.get(); }
  // Whether frames are drawn over the last one and sent where they changed (the software
  // renderer) rather than presented whole.
  bool DrawsChangesOnly() const { return keeps_frame_; }
  // The desktop's scale: each of the game's pixels is this many of the display's across.
  int Scale() const { return scale_; }
  // How the last frame was placed in the window.
  const PresentationTransform& Transform() const { return transform_; }
  // The gamepads open now.
  int OpenGamepads() const;
  // The shape the pointer is given now (a driver without shapes, the dummy one, shows none).
  Pointer PointerShape() const { return pointer_shape_; }

 private:
  void Handle(const SDL_Event& event, InputSink& sink);
  void FollowScreen(const SDL_SysWMmsg& message);
  // The window moved (by the window manager's placing, or the player's) to another display:
  // it goes full screen there.
  void FollowDisplay();
  // The display's place and its refresh rate, for the display the window is on now.
  void ReadDisplay(int& width_pixels, int& height_pixels);
  // Where the system chooses the window's display, shows the window, black, and waits (at most
  // kPlacementWaitMs) until the system has placed it; false when the wait ran out.
  bool AwaitPlacement();
  void UpdateTransform();
  void ClearWindow();
  void ComposeEnlarged(const Scene& scene);
  void ComposeFitted(const Scene& scene);
  // Draws only what changed onto the window's own pixels and sends the X server only those.
  void PresentChanges(const Scene& scene);
  // The pixel of the game's frame under a point of the window.
  SDL_Point FramePixel(int x, int y) const;
  MessageBoxLayout::Hit HitTopMessage(int x, int y) const;
  void UpdatePointerShape();
  SDL_Rect PixelGeometry(const WindowGeometry& geometry) const;
  std::optional<std::int64_t> NextFrameDueMs() const;

  SdlLibraries libraries_;
  TimeSource now_;
  // How long composing and presenting a frame takes at most, about: a frame due this close
  // before a tick waits until the tick has run.
  static constexpr std::int64_t kFrameCostMs = 3;
  // A window manager that never answers a full-screen window's showing costs the start this.
  static constexpr std::int64_t kPlacementWaitMs = 2000;
  std::int64_t MicrosecondsUntil(std::int64_t at_ms) const;
  SteadyClock::time_point start_;
  int display_index_ = 0;
  SDL_Rect display_bounds_{};
  int scale_ = 1;
  int screen_width_ = 0;  // the game's pixels
  int screen_height_ = 0;
  double frame_interval_ms_ = 1000.0 / 60.0;

  WindowHandle window_;
  RendererHandle renderer_;
  CursorHandle cursor_;
  CursorHandle arrow_;
  Pointer pointer_shape_ = Pointer::kCrosshair;
  // Where the pointer is in the window, once it has moved there.
  std::optional<SDL_Point> pointer_;
  std::unique_ptr<DrawingSurface> surface_;
  std::unique_ptr<SdlCompositor> compositor_;
  // What the platform does its own way: the scale, full screen, the wait, the system's events.
  std::unique_ptr<Desktop> desktop_ = MakeDesktop();
  // SDL's software renderer draws into the window's own pixels, which keep the last frame: a
  // frame there is drawn and sent where it changed. Other renderers present whole frames.
  bool keeps_frame_ = false;
  std::unique_ptr<SdlGamepads> gamepads_;
  // The pointer's last height, which a pad's stick keeps as it moves the pointer across.
  float pointer_y_twips_ = 0;
  // The frame at the game's size, made when the window needs it fitted at a scale that is
  // not whole.
  TextureHandle frame_;
  PresentationTransform transform_;
  // Geometry set while the window is hidden, applied once when it is shown.
  std::optional<SDL_Rect> pending_geometry_;

  // The window has been sized to the whole screen on a change of its size, and follows it.
  bool following_screen_ = false;
  bool shown_ = false;   // the game has shown it (or a box that Load opened)
  bool mapped_ = false;  // on the screen, shown or still waiting for Load
  bool exposed_ = true;
  bool frame_pending_ = false;
  std::optional<std::uint64_t> presented_generation_;
  std::optional<std::int64_t> last_frame_ms_;
  std::int64_t last_pump_ms_ = 0;  // when SDL's events were last pumped
  std::uint64_t frames_presented_ = 0;
  MessageBoxLayout::Hit pressed_ = MessageBoxLayout::Hit::kNone;
};

}  // namespace zen::sdl
