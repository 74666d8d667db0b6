// The platform under the game: a clock, the screen, the window, its drawing surface, the source
// of input and the composing of frames. The SDL backend shows a real window; the headless one
// keeps virtual time for tests and the simulator. Game code never sees a backend: it goes
// through the display services and the event loop.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/Clock.h"
#include "ui/SystemColour.h"
#include "ui/WindowGeometry.h"

namespace zen {

struct Scene;

// Where a backend hands the input it has gathered; the event loop queues it.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void KeyDown(int key_code, bool shift) = 0;
  virtual void MouseMove(float x_twips, float y_twips) = 0;
  // OK or the close button of the topmost message box.
  virtual void DismissTopMessage() = 0;
  // The desktop asked the window to close.
  virtual void CloseRequested() = 0;
  virtual void MediaNotify(int channel, int code) = 0;
};

// Thrown by a backend that has nothing more to deliver (the simulator's time is up).
struct LoopStopped {};

class Backend : public Clock {
 public:
  virtual int ScreenWidthPixels() const = 0;
  virtual int ScreenHeightPixels() const = 0;

  virtual void SetWindowGeometry(const WindowGeometry& geometry) = 0;
  virtual void ShowWindow() = 0;
  virtual void CloseWindow() = 0;

  // The drawing surface, the size of the screen, behind every element.
  virtual void ClearSurface(Colour colour) = 0;
  virtual void DrawPoint(float x_twips, float y_twips, int width_pixels, Colour colour) = 0;

  // Gathers input into the sink, waiting at most until wake_ms (not at all when it has come;
  // with no wake time, until input arrives).
  virtual void Pump(InputSink& sink, std::optional<std::int64_t> wake_ms) = 0;
  // A poll that found nothing waiting; lets a little time pass.
  virtual void Idle() = 0;
  // Composes and presents the scene if it changed and a frame is due; never waits.
  virtual void Present(const Scene& scene) = 0;
};

}  // namespace zen
