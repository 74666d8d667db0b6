#include "backends/sdl/window/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "backends/sdl/base/SdlError.h"
#include "backends/sdl/draw/DrawingSurface.h"
#include "backends/sdl/draw/EmbeddedAssets.h"
#include "backends/sdl/draw/SdlCompositor.h"
#include "backends/sdl/input/SdlEvents.h"
#include "backends/sdl/input/SdlGamepads.h"
#include "backends/sdl/input/SdlKeyCodes.h"
#include "ui/Scene.h"
#include "ui/Twips.h"
#include "ui/Warning.h"

namespace zen::sdl {

namespace {

void SetIcon(SDL_Window* window) {
  SDL_SetWindowIcon(window, DecodePicture(embedded::icon(), "icon").get());
}

// ZEN_REPORT_FIRST_FRAME set: the wall clock at the first presented frame goes to stderr, for
// bench/startup-and-memory.sh, which knows when it started the process.
void ReportFirstFrame() {
  if (std::getenv("ZEN_REPORT_FIRST_FRAME") == nullptr) return;
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  Warn("first frame presented at %lld us since the epoch",
       static_cast<long long>(
           std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count()));
}

// An accelerated renderer (OpenGL) where one can be made, else SDL's software renderer, saying
// why in one line. The desktop may rule OpenGL out before it is tried; a renderer the player
// names in SDL_RENDER_DRIVER is tried all the same. The software renderer draws into the
// window's own pixels (X11's shared memory), never through an OpenGL texture.
RendererHandle MakeRenderer(SDL_Window* window, const Desktop& desktop) {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  std::optional<std::string> why;
  if (named == nullptr || named[0] == '\0') why = desktop.SoftwareDrawingReason();
  if (!why) {
    RendererHandle accelerated(desktop.TryOpenGl(window, [window] {
      return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }));
    if (accelerated) return accelerated;
    why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
  }
  Warn("%s: drawing with the software renderer", why->c_str());
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  RendererHandle software(
      SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  if (!software) throw SdlError("SDL_CreateRenderer(software)");
  return software;
}

}  // namespace

void SdlBackend::NameWindowClass(const WindowSpec& window) {
  if (window.app_id.empty()) return;
  for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
    // Named already: setenv would not write, and must not while another thread reads.
    if (SDL_getenv(name) != nullptr) continue;
    // Without it the game plays the same; only the desktop shows a generic icon for it.
    if (SDL_setenv(name, window.app_id.c_str(), 0) != 0) {
      Warn("cannot name the window's class (%s)", name);
    }
  }
}

SdlBackend::SdlBackend(const WindowSpec& window, TimeSource now)
    : libraries_([&window] {
        NameWindowClass(window);
        return true;
      }()),
      now_(std::move(now)),
      start_(now_()) {
  RegisterGameEvents();
  // Naming a renderer (as the tests do) turns SDL's batching off unless asked for; the star
  // tick's 300 points rely on it.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

  desktop_->NeedScreen(TwipsToPixelNearest(window.least_screen.width),
                       TwipsToPixelNearest(window.least_screen.height));
  int screen_pixels_width = 0;
  int screen_pixels_height = 0;
  desktop_->ReadScreen(0, display_bounds_, screen_pixels_width, screen_pixels_height);
  // Made at the place and size it will have: nothing is seen of it before Load has sized it to
  // the screen, and a window that a window manager has to move or size makes SDL wait.
  window_.reset(SDL_CreateWindow(window.caption.c_str(), display_bounds_.x, display_bounds_.y,
                                 display_bounds_.w, display_bounds_.h,
                                 SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                                     SDL_WINDOW_HIDDEN | desktop_->WindowFlags()));
  if (!window_) throw SdlError("SDL_CreateWindow");
  try {
    // No vsync: presenting must never hold back the timers. The renderer comes first: an OpenGL
    // one makes SDL replace the window's X window with one that can take GL, and the desktop
    // must hold the window that is shown, not the one that was replaced.
    renderer_ = MakeRenderer(window_.get(), *desktop_);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0) throw SdlError("SDL_GetRendererInfo");
    keeps_frame_ = std::string_view(info.name) == "software";
    desktop_->Attach(window_.get());
    const bool placed = AwaitPlacement();
    ReadDisplay(screen_pixels_width, screen_pixels_height);
    // Left where it was shown, it covers the display it stands on itself.
    if (!placed) desktop_->Place(window_.get(), display_bounds_);
    scale_ = desktop_->Scale(screen_pixels_width, screen_pixels_height);
    screen_width_ = std::max(screen_pixels_width / scale_, 1);
    screen_height_ = std::max(screen_pixels_height / scale_, 1);
    SetIcon(window_.get());
    // A video driver without pointer shapes (the dummy one) keeps its own pointer: the game
    // plays the same without the crosshair and the arrow.
    cursor_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR));
    if (cursor_) SDL_SetCursor(cursor_.get());
    arrow_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    surface_ = std::make_unique<DrawingSurface>(renderer_.get(), screen_width_, screen_height_);
    compositor_ = std::make_unique<SdlCompositor>(renderer_.get());
    gamepads_ = std::make_unique<SdlGamepads>();
    pending_geometry_ = PixelGeometry(window.created);
    desktop_->FitWindow(window_.get(), screen_width_, screen_height_);
    UpdateTransform();
  } catch (...) {
    CloseWindow();
    throw;
  }
}

SdlBackend::~SdlBackend() {
  CloseWindow();
}

std::int64_t SdlBackend::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(now_() - start_).count();
}

std::int64_t SdlBackend::MicrosecondsUntil(std::int64_t at_ms) const {
  const auto at = start_ + std::chrono::milliseconds(at_ms);
  return std::chrono::duration_cast<std::chrono::microseconds>(at - now_()).count();
}

int SdlBackend::ScreenWidthPixels() const {
  return screen_width_;
}

int SdlBackend::ScreenHeightPixels() const {
  return screen_height_;
}

int SdlBackend::OpenGamepads() const {
  return gamepads_ ? gamepads_->OpenPads() : 0;
}

SDL_Rect SdlBackend::PixelGeometry(const WindowGeometry& geometry) const {
  // The game's screen is the display the window was made on, in the game's pixels.
  return SDL_Rect{display_bounds_.x + TwipsToPixelNearest(geometry.left) * scale_,
                  display_bounds_.y + TwipsToPixelNearest(geometry.top) * scale_,
                  std::max(TwipsToPixelNearest(geometry.width), 1) * scale_,
                  std::max(TwipsToPixelNearest(geometry.height), 1) * scale_};
}

void SdlBackend::SetWindowGeometry(const WindowGeometry& geometry) {
  if (!window_) return;
  exposed_ = true;
  // Load sets the four sides one by one before the window is shown: only the last counts.
  if (!shown_) {
    pending_geometry_ = PixelGeometry(geometry);
    return;
  }
  // The game places its window itself: a change of the screen's size looks at it anew.
  following_screen_ = false;
  PlaceWindow(window_.get(), PixelGeometry(geometry));
}

void SdlBackend::ShowWindow() {
  if (!window_) return;
  const std::optional<SDL_Rect> geometry = pending_geometry_;
  pending_geometry_.reset();
  if (!mapped_) {
    desktop_->ShowFullScreen(window_.get(), geometry);
  } else if (geometry && !SDL_RectEquals(&*geometry, &display_bounds_)) {
    // Full screen already where the system put it; only a place of the game's own elsewhere
    // moves it.
    PlaceWindow(window_.get(), *geometry);
  }
  mapped_ = true;
  SDL_RaiseWindow(window_.get());
  shown_ = true;
  exposed_ = true;
}

void SdlBackend::FollowScreen(const SDL_SysWMmsg& message) {
  const auto change = desktop_->ScreenChanged(message);
  if (!change) return;
  // A window that covered the whole screen covers it again; a window manager may do the same
  // for a full-screen window, and then this asks for what it already is. Once it follows, it
  // follows every change: SDL learns the window's new size only when the server has made it,
  // and a second change that comes before then must not find the window at a stale size. A
  // window on one of several monitors never covered the whole screen and stays where it is.
  const SDL_Rect window = WindowRect(window_.get());
  const SDL_Rect old_screen{0, 0, change->old_width, change->old_height};
  following_screen_ = following_screen_ || SDL_RectEquals(&window, &old_screen);
  if (!following_screen_) return;
  desktop_->Place(window_.get(), SDL_Rect{0, 0, change->width, change->height});
  exposed_ = true;
}

void SdlBackend::ReadDisplay(int& width_pixels, int& height_pixels) {
  display_index_ = SDL_GetWindowDisplayIndex(window_.get());
  if (display_index_ < 0) throw SdlError("SDL_GetWindowDisplayIndex");
  desktop_->ReadScreen(display_index_, display_bounds_, width_pixels, height_pixels);
  SDL_DisplayMode current{};
  if (SDL_GetCurrentDisplayMode(display_index_, &current) == 0 && current.refresh_rate > 0) {
    frame_interval_ms_ = 1000.0 / current.refresh_rate;
  }
}

bool SdlBackend::AwaitPlacement() {
  if (!desktop_->PlacesWindow()) return true;
  // The display is the system's choice (sway's focused output; natively on Wayland the output
  // that the compositor picks), known only once it has placed the window: measured before
  // that, the game's screen would be the first display's, stretched onto another.
  desktop_->ShowFullScreen(window_.get(), std::nullopt);
  mapped_ = true;
  const std::int64_t deadline_ms = NowMs() + kPlacementWaitMs;
  bool placed = false;
  do {
    // Black until the game's first frame. Natively on Wayland a frame is what maps the window,
    // and the compositor answers its frames.
    ClearWindow();
    SDL_RenderPresent(renderer_.get());
    if (desktop_->WaitsForInput()) {
      desktop_->WaitForInput(std::int64_t{10000});
    } else {
      SDL_Delay(1);
    }
    // SDL's own events (keys pressed meanwhile, a close) stay queued for the game.
    SDL_PumpEvents();
    placed = desktop_->Placed(window_.get());
  } while (!placed && NowMs() < deadline_ms);
  return placed;
}

void SdlBackend::FollowDisplay() {
  if (!shown_) return;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display < 0) throw SdlError("SDL_GetWindowDisplayIndex");
  if (display == display_index_) return;
  // The game's screen keeps the size it started with; its frames are fitted to the display's
  // (the window's size event brings the new transform).
  int width_pixels = 0;
  int height_pixels = 0;
  ReadDisplay(width_pixels, height_pixels);
  following_screen_ = false;
  desktop_->Place(window_.get(), display_bounds_);
  exposed_ = true;
}

void SdlBackend::UpdateTransform() {
  int output_width = 0;
  int output_height = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &output_width, &output_height) != 0) {
    throw SdlError("SDL_GetRendererOutputSize");
  }
  transform_ =
      PresentationTransform::Fit(screen_width_, screen_height_, output_width, output_height);
}

void SdlBackend::CloseWindow() {
  // Textures belong to the renderer and the renderer to the window: they go first.
  compositor_.reset();
  surface_.reset();
  frame_.reset();
  desktop_->Detach();
  gamepads_.reset();
  renderer_.reset();
  window_.reset();
  cursor_.reset();
  arrow_.reset();
  shown_ = false;
  mapped_ = false;
}

void SdlBackend::ClearSurface(Colour colour) {
  if (surface_) surface_->Clear(colour);
}

void SdlBackend::DrawPoint(float x_twips, float y_twips, int width_pixels, Colour colour) {
  if (surface_) surface_->DrawPoint(x_twips, y_twips, width_pixels, colour);
}

std::optional<std::int64_t> SdlBackend::NextFrameDueMs() const {
  if (!frame_pending_ || !last_frame_ms_) return std::nullopt;
  return *last_frame_ms_ + static_cast<std::int64_t>(std::ceil(frame_interval_ms_));
}

std::optional<std::int64_t> SdlBackend::PumpWakeMs(std::optional<std::int64_t> wake_ms) const {
  // With a pad open the pump looks at it often, and a held d-pad's repeat wakes it as a timer
  // would.
  if (const auto pads = gamepads_ ? gamepads_->NextWakeMs(NowMs()) : std::nullopt) {
    wake_ms = wake_ms ? std::min(*wake_ms, *pads) : *pads;
  }
  if (const auto frame_due = NextFrameDueMs()) {
    // A frame due just before a tick would make the tick wait for it: it comes right after the
    // tick instead, a couple of milliseconds later, which nobody sees.
    const bool tick_first =
        wake_ms && *wake_ms >= *frame_due && *wake_ms - *frame_due <= kFrameCostMs;
    if (!tick_first) wake_ms = wake_ms ? std::min(*wake_ms, *frame_due) : *frame_due;
  }
  return wake_ms;
}

void SdlBackend::Pump(InputSink& sink, std::optional<std::int64_t> wake_ms) {
  wake_ms = PumpWakeMs(wake_ms);
  SDL_Event event;
  if (desktop_->WaitsForInput()) {
    // Waited on by the desktop, not in SDL, to the microsecond. Before it only SDL's own queue
    // is looked at, not pumped (a pump reads the system's connection and looks for gamepads, a
    // dozen system calls): the wait returns at once for what has come, and the pump after it
    // takes that in.
    const std::optional<std::int64_t> timeout_us =
        wake_ms ? std::optional(MicrosecondsUntil(*wake_ms)) : std::nullopt;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      Handle(event, sink);
    } else if (!desktop_->WaitForInput(timeout_us) && !PumpDue()) {
      // The whole wait passed and nothing came: a pump would find nothing, and costs a dozen
      // system calls at every tick.
      TakeHeld(sink);
      return;
    }
  } else if (!wake_ms) {
    // A wait without end that fails would return at once, again and again, and the game would
    // spin without input: it ends with SDL's error instead.
    if (SDL_WaitEvent(&event) != 1) throw SdlError("SDL_WaitEvent");
    Handle(event, sink);
  } else {
    // SDL waits in whole milliseconds; the last part of the wait is slept to the microsecond, so
    // that a tick comes at its deadline rather than up to a millisecond after it.
    const std::int64_t wait_us = MicrosecondsUntil(*wake_ms);
    if (wait_us >= 1000 && SDL_WaitEventTimeout(&event, static_cast<int>(wait_us / 1000)) == 1) {
      Handle(event, sink);
    } else if (const std::int64_t rest_us = MicrosecondsUntil(*wake_ms); rest_us > 0) {
      // What came meanwhile is handled at once; only an empty queue is slept on.
      if (SDL_PollEvent(&event) == 1) {
        Handle(event, sink);
      } else {
        desktop_->SleepBriefly(rest_us);
      }
    }
  }
  last_pump_ms_ = NowMs();
  while (SDL_PollEvent(&event) == 1) Handle(event, sink);
  TakeHeld(sink);
}

bool SdlBackend::PumpDue() const {
  // SDL reads an open pad, and finds one plugged in, only as it pumps; and whatever else it
  // keeps up in the pump is kept up at least this often.
  if (gamepads_ && gamepads_->OpenPads() > 0) return true;
  return NowMs() - last_pump_ms_ >= SdlGamepads::kPlugPollIntervalMs;
}

void SdlBackend::TakeHeld(InputSink& sink) {
  // A notification that SDL's queue refused, delivered after what the queue held: the queue was
  // full, so this thread had events to handle and did not wait (and on X11 the post's wake-up
  // descriptor wakes it as for any post).
  int channel = 0;
  int code = 0;
  while (TakeHeldMediaNotify(channel, code)) sink.MediaNotify(channel, code);
  if (gamepads_) gamepads_->Repeat(sink, NowMs());
}

void SdlBackend::Handle(const SDL_Event& event, InputSink& sink) {
  int channel = 0;
  int code = 0;
  if (IsMediaNotify(event, channel, code)) {
    sink.MediaNotify(channel, code);
    return;
  }
  if (gamepads_ &&
      gamepads_->Handle(event, sink, static_cast<float>(screen_width_) * kTwipsPerPixel,
                        pointer_y_twips_, NowMs())) {
    return;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
      // Repeats come as the desktop makes them: a held arrow key moves the ship at that rate.
      sink.KeyDown(
          KeyCodeForScancode(event.key.keysym.scancode, (event.key.keysym.mod & KMOD_NUM) != 0),
          (event.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    case SDL_MOUSEMOTION:
      pointer_ = SDL_Point{event.motion.x, event.motion.y};
      UpdatePointerShape();
      pointer_y_twips_ = static_cast<float>(transform_.FrameY(event.motion.y) * kTwipsPerPixel);
      sink.MouseMove(static_cast<float>(transform_.FrameX(event.motion.x) * kTwipsPerPixel),
                     pointer_y_twips_);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && compositor_) {
        pressed_ = HitTopMessage(event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // A button acts when it is released where it was pressed, as a desktop's buttons do.
      if (event.button.button == SDL_BUTTON_LEFT && compositor_) {
        const auto hit = HitTopMessage(event.button.x, event.button.y);
        if (hit != MessageBoxLayout::Hit::kNone && hit == pressed_) sink.DismissTopMessage();
        pressed_ = MessageBoxLayout::Hit::kNone;
      }
      break;
    case SDL_QUIT:
      sink.CloseRequested();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          sink.CloseRequested();
          break;
        case SDL_WINDOWEVENT_RESIZED:
          // The system's size, which a desktop may change again to hold the frame (its own
          // change comes as SDL_WINDOWEVENT_SIZE_CHANGED).
          if (window_) desktop_->FitWindow(window_.get(), screen_width_, screen_height_);
          [[fallthrough]];
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The pointer is mapped through the new transform before the next frame is made.
          if (renderer_) UpdateTransform();
          exposed_ = true;
          // Moved and sized at once, the window's middle may have crossed only with its size.
          FollowDisplay();
          break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          FollowDisplay();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          exposed_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_SYSWMEVENT:
      if (event.syswm.msg != nullptr) FollowScreen(*event.syswm.msg);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The surface's points are lost with the texture's contents; the next clear redraws them.
      exposed_ = true;
      break;
    default:
      break;
  }
}

SDL_Point SdlBackend::FramePixel(int x, int y) const {
  return SDL_Point{static_cast<int>(std::floor(transform_.FrameX(x))),
                   static_cast<int>(std::floor(transform_.FrameY(y)))};
}

MessageBoxLayout::Hit SdlBackend::HitTopMessage(int x, int y) const {
  const SDL_Point frame = FramePixel(x, y);
  return compositor_->HitTopMessage(frame.x, frame.y);
}

void SdlBackend::UpdatePointerShape() {
  bool over_message = false;
  if (pointer_ && compositor_) {
    const SDL_Point frame = FramePixel(pointer_->x, pointer_->y);
    over_message = compositor_->OverMessage(frame.x, frame.y);
  }
  const Pointer wanted = over_message ? Pointer::kArrow : Pointer::kCrosshair;
  if (wanted == pointer_shape_) return;
  pointer_shape_ = wanted;
  SDL_Cursor* shape = wanted == Pointer::kArrow ? arrow_.get() : cursor_.get();
  if (shape != nullptr) SDL_SetCursor(shape);
}

void SdlBackend::ClearWindow() {
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
}

void SdlBackend::ComposeEnlarged(const Scene& scene) {
  // Drawn straight into the window at the whole scale: each fill and picture lands enlarged,
  // pixel for pixel what enlarging a finished frame would give, without a screen-sized copy.
  if (!transform_.Covers()) ClearWindow();
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  const int factor = transform_.WholeFactor();
  SDL_RenderSetScale(renderer_.get(), static_cast<float>(factor), static_cast<float>(factor));
  const SDL_Rect viewport{transform_.Left() / factor, transform_.Top() / factor, screen_width_,
                          screen_height_};
  SDL_RenderSetViewport(renderer_.get(), &viewport);
  compositor_->Compose(scene, *surface_, nullptr, screen_width_, screen_height_);
  SDL_RenderSetScale(renderer_.get(), 1.0f, 1.0f);
  SDL_RenderSetViewport(renderer_.get(), nullptr);
}

void SdlBackend::ComposeFitted(const Scene& scene) {
  if (!frame_) {
    frame_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, screen_width_, screen_height_));
    if (!frame_) throw SdlError("SDL_CreateTexture(frame)");
    SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
  }
  compositor_->Compose(scene, *surface_, frame_.get(), screen_width_, screen_height_);
  // Smoothed, so that thin stars and letters do not drop out of a shrunk frame.
  SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeLinear);
  ClearWindow();
  const SDL_Rect destination{transform_.Left(), transform_.Top(), transform_.Width(),
                             transform_.Height()};
  SDL_RenderCopy(renderer_.get(), frame_.get(), nullptr, &destination);
}

void SdlBackend::PresentChanges(const Scene& scene) {
  // An exposed or resized window, or one last drawn enlarged or fitted, holds no frame to draw
  // over.
  if (exposed_) compositor_->Forget();
  // The renderer draws into the window's surface, which the points are written to straight (a
  // resize makes both take the new one).
  const std::vector<SDL_Rect>& changed = compositor_->ComposeChanges(
      scene, *surface_, nullptr, screen_width_, screen_height_, SDL_GetWindowSurface(window_.get()));
  // The renderer's queue is drawn into the window's pixels; only the changed parts are sent.
  if (SDL_RenderFlush(renderer_.get()) != 0) throw SdlError("SDL_RenderFlush");
  if (changed.empty()) return;
  if (SDL_UpdateWindowSurfaceRects(window_.get(), changed.data(),
                                   static_cast<int>(changed.size())) != 0) {
    // The window's pixels are right; a surface SDL no longer counts as the window's (a resize
    // under way) is sent whole, as the renderer's own present does.
    SDL_RenderPresent(renderer_.get());
  }
}

void SdlBackend::Idle() {
  SDL_Delay(1);
}

void SdlBackend::Present(const Scene& scene) {
  // Message boxes are drawn in this window: one opened while the window loads (a missing music
  // file) would otherwise wait, unseen and out of the keyboard's reach, for an answer.
  if (!shown_ && window_ && !scene.messages.empty()) ShowWindow();
  if (!shown_ || !compositor_) return;
  if (!exposed_ && presented_generation_ == scene.generation) {
    frame_pending_ = false;
    return;
  }
  const std::int64_t now = NowMs();
  if (last_frame_ms_ && static_cast<double>(now - *last_frame_ms_) < frame_interval_ms_) {
    frame_pending_ = true;
    return;
  }
  // The transform follows the window's size events (Handle), which SDL's renderer has seen
  // before the game does: nothing to ask of it again in each frame.
  if (transform_.Identity() && keeps_frame_) {
    PresentChanges(scene);
  } else {
    if (transform_.Identity()) {
      compositor_->Compose(scene, *surface_, nullptr, screen_width_, screen_height_);
    } else if (transform_.WholeScale()) {
      ComposeEnlarged(scene);
    } else {
      ComposeFitted(scene);
    }
    SDL_RenderPresent(renderer_.get());
  }
  // A box that opened under the pointer, or closed from under it, changes its shape.
  UpdatePointerShape();
  presented_generation_ = scene.generation;
  exposed_ = false;
  frame_pending_ = false;
  last_frame_ms_ = now;
  if (++frames_presented_ == 1) ReportFirstFrame();
}

}  // namespace zen::sdl
