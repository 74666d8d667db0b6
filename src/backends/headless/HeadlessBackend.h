// A backend without a screen, on a virtual clock: time starts at 0 when the window is created
// and jumps straight to the next due event, so a minute of play runs in a blink and every run
// with the same input is the same. Input and other outside happenings are scheduled at virtual
// times; the surface keeps the points drawn since it was last cleared, for pictures of a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ui/Backend.h"
#include "ui/DrawnPoint.h"

namespace zen {

class HeadlessBackend final : public Backend {
 public:
  // until_ms: time after which the run stops, as if the machine were switched off.
  HeadlessBackend(int screen_width_pixels, int screen_height_pixels,
                  std::optional<std::int64_t> until_ms = std::nullopt);

  std::int64_t NowMs() const override { return now_ms_; }

  // Runs action when the clock reaches at_ms, before the timer ticks due then; actions for the
  // same time run in the order they were scheduled.
  void At(std::int64_t at_ms, std::function<void(InputSink&)> action);

  int ScreenWidthPixels() const override { return screen_width_; }
  int ScreenHeightPixels() const override { return screen_height_; }
  void SetWindowGeometry(const WindowGeometry& geometry) override { geometry_ = geometry; }
  void ShowWindow() override { shown_ = true; }
  void CloseWindow() override { closed_ = true; }

  void ClearSurface(Colour colour) override;
  void DrawPoint(float x_twips, float y_twips, int width_pixels, Colour colour) override;

  void Pump(InputSink& sink, std::optional<std::int64_t> wake_ms) override;
  void Idle() override;
  void Present(const Scene& /*scene*/) override {}

  const WindowGeometry& Geometry() const { return geometry_; }
  bool Shown() const { return shown_; }
  bool Closed() const { return closed_; }
  Colour SurfaceColour() const { return surface_colour_; }
  const std::vector<DrawnPoint>& Points() const { return points_; }

 private:
  void AdvanceTo(std::int64_t at_ms);
  void DeliverDue(InputSink& sink);

  int screen_width_;
  int screen_height_;
  std::optional<std::int64_t> until_ms_;
  std::int64_t now_ms_ = 0;
  std::multimap<std::int64_t, std::function<void(InputSink&)>> scheduled_;
  WindowGeometry geometry_{};
  bool shown_ = false;
  bool closed_ = false;
  Colour surface_colour_ = 0;
  std::vector<DrawnPoint> points_;
};

}  // namespace zen
