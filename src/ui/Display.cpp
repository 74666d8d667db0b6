/*
 * Holds the window's geometry and the point width, and forwards drawing to the backend and
 * messages, yielding and program end to the event loop. A geometry setter changes one field, then
 * Reshape sends the whole set. Clears and points are traced before the backend gets them, and the
 * scene is touched afterwards so that the next frame counts as changed.
 */
#include "ui/Display.h"

#include <algorithm>

#include "ui/Scene.h"
#include "ui/Trace.h"
#include "ui/Twips.h"

namespace zen {

Display::Display(Backend& backend, EventLoop& loop, Scene& scene, Trace& trace,
                 const WindowGeometry& created)
    : backend_(backend), loop_(loop), scene_(scene), trace_(trace), geometry_(created) {
  backend_.SetWindowGeometry(geometry_);
}

float Display::ScreenWidth() const {
  return static_cast<float>(backend_.ScreenWidthPixels()) * kTwipsPerPixel;
}

float Display::ScreenHeight() const {
  return static_cast<float>(backend_.ScreenHeightPixels()) * kTwipsPerPixel;
}

void Display::Reshape() {
  backend_.SetWindowGeometry(geometry_);
  scene_.Touch();
}

void Display::SetLeft(float left) {
  geometry_.left = left;
  Reshape();
}

void Display::SetTop(float top) {
  geometry_.top = top;
  Reshape();
}

void Display::SetWidth(float width) {
  geometry_.width = width;
  Reshape();
}

void Display::SetHeight(float height) {
  geometry_.height = height;
  Reshape();
}

void Display::ClearSurface() {
  trace_.Clear();
  backend_.ClearSurface(scene_.background);
  scene_.Touch();
}

// Widths of 0 or less are stored as 1.
void Display::SetPointWidth(int width_pixels) {
  point_width_ = std::max(width_pixels, 1);
}

// Leaves the scene untouched: the callers do that, DrawPoints once for a whole batch.
void Display::PutPoint(float x, float y, Colour colour) {
  trace_.Point(x, y, point_width_, colour);
  backend_.DrawPoint(x, y, point_width_, colour);
}

void Display::DrawPoint(float x, float y, Colour colour) {
  PutPoint(x, y, colour);
  scene_.Touch();
}

void Display::DrawPoints(const DrawnPoint* points, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    SetPointWidth(points[i].width);
    PutPoint(points[i].x, points[i].y, points[i].colour);
  }
  // The scene's generation only tells a frame that something changed: once is enough.
  if (count > 0) scene_.Touch();
}

// Blocks in a nested loop until the box is dismissed; timers and other handlers can run meanwhile.
void Display::ShowMessage(const std::string& text, const std::string& title) {
  loop_.ShowMessage(text, title);
}

void Display::EndProgram() {
  loop_.EndProgram();
}

void Display::YieldEvents() {
  loop_.YieldEvents();
}

}  // namespace zen
