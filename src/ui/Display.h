// The display services over a backend and the event loop: the window's geometry as last set,
// the surface drawn in the window's background colour, and every call reported to the trace.
#pragma once

#include "ui/Backend.h"
#include "ui/DisplayServices.h"
#include "ui/EventLoop.h"

namespace zen {

class Trace;
struct Scene;

class Display final : public DisplayServices {
 public:
  // created: the window's geometry as it is made, before anything sizes it.
  Display(Backend& backend, EventLoop& loop, Scene& scene, Trace& trace,
          const WindowGeometry& created);

  float ScreenWidth() const override;
  float ScreenHeight() const override;

  float Left() const override { return geometry_.left; }
  float Top() const override { return geometry_.top; }
  float Width() const override { return geometry_.width; }
  float Height() const override { return geometry_.height; }
  void SetLeft(float left) override;
  void SetTop(float top) override;
  void SetWidth(float width) override;
  void SetHeight(float height) override;

  void ClearSurface() override;
  int PointWidth() const override { return point_width_; }
  void SetPointWidth(int width_pixels) override;
  void DrawPoint(float x, float y, Colour colour) override;
  void DrawPoints(const DrawnPoint* points, std::size_t count) override;

  void ShowMessage(const std::string& text, const std::string& title) override;
  [[noreturn]] void EndProgram() override;
  void YieldEvents() override;

 private:
  void Reshape();
  // One point to the trace and the backend, at the current width.
  void PutPoint(float x, float y, Colour colour);

  Backend& backend_;
  EventLoop& loop_;
  Scene& scene_;
  Trace& trace_;
  WindowGeometry geometry_;
  int point_width_ = 1;
};

}  // namespace zen
