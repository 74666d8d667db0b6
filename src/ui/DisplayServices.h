// The display services that game code calls: the screen's size, the window's geometry, its
// drawing surface, modal messages, yielding and ending the program. Sizes and positions are
// twips; point widths are pixels.
#pragma once

#include <cstddef>
#include <string>

#include "ui/DrawnPoint.h"
#include "ui/SystemColour.h"

namespace zen {

class DisplayServices {
 public:
  virtual ~DisplayServices() = default;

  virtual float ScreenWidth() const = 0;
  virtual float ScreenHeight() const = 0;

  // The window's outer geometry; it has no border, so the inner size is the same.
  virtual float Left() const = 0;
  virtual float Top() const = 0;
  virtual float Width() const = 0;
  virtual float Height() const = 0;
  virtual void SetLeft(float left) = 0;
  virtual void SetTop(float top) = 0;
  virtual void SetWidth(float width) = 0;
  virtual void SetHeight(float height) = 0;
  float InnerWidth() const { return Width(); }
  float InnerHeight() const { return Height(); }

  virtual void ClearSurface() = 0;
  virtual int PointWidth() const = 0;
  virtual void SetPointWidth(int width_pixels) = 0;
  virtual void DrawPoint(float x, float y, Colour colour) = 0;
  // The points in their order, each as SetPointWidth with its width and then DrawPoint would
  // draw it; the point width is then the last one's. One call for a tick's stars.
  virtual void DrawPoints(const DrawnPoint* points, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      SetPointWidth(points[i].width);
      DrawPoint(points[i].x, points[i].y, points[i].colour);
    }
  }

  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
  [[noreturn]] virtual void EndProgram() = 0;
  virtual void YieldEvents() = 0;
};

}  // namespace zen
