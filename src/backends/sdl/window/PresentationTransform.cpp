#include "backends/sdl/window/PresentationTransform.h"

#include <algorithm>
#include <cmath>

namespace zen::sdl {

PresentationTransform PresentationTransform::Fit(int frame_width, int frame_height,
                                                 int output_width, int output_height) {
  PresentationTransform transform;
  transform.width_ = frame_width;
  transform.height_ = frame_height;
  if (frame_width <= 0 || frame_height <= 0 || output_width <= 0 || output_height <= 0) {
    transform.covers_ = frame_width == output_width && frame_height == output_height;
    return transform;
  }
  const double by_width = static_cast<double>(output_width) / frame_width;
  const double by_height = static_cast<double>(output_height) / frame_height;
  const bool width_limits = by_width <= by_height;
  const double fit = std::min(by_width, by_height);
  // The output's extent and the frame's along the side that limits the fit.
  const int limit_output = width_limits ? output_width : output_height;
  const int limit_frame = width_limits ? frame_width : frame_height;
  const int whole = static_cast<int>(std::floor(fit));
  if (whole >= 1 && limit_output - limit_frame * whole < whole) {
    transform.scale_ = whole;
    transform.whole_ = true;
    transform.width_ = frame_width * whole;
    transform.height_ = frame_height * whole;
  } else {
    transform.scale_ = fit;
    transform.whole_ = false;
    transform.width_ =
        std::clamp(static_cast<int>(std::lround(frame_width * fit)), 1, output_width);
    transform.height_ =
        std::clamp(static_cast<int>(std::lround(frame_height * fit)), 1, output_height);
  }
  transform.left_ = (output_width - transform.width_) / 2;
  transform.top_ = (output_height - transform.height_) / 2;
  if (transform.whole_) {
    // On the grid of enlarged pixels, so that the frame can be drawn enlarged in place.
    transform.left_ -= transform.left_ % whole;
    transform.top_ -= transform.top_ % whole;
  }
  transform.covers_ = transform.width_ == output_width && transform.height_ == output_height;
  return transform;
}

bool PresentationTransform::Identity() const {
  return scale_ == 1.0 && left_ == 0 && top_ == 0 && covers_;
}

int PresentationTransform::WholeFactor() const {
  return whole_ ? static_cast<int>(scale_) : 0;
}

}  // namespace zen::sdl
