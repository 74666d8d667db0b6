#include "backends/sdl/window/PresentationTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zen::sdl {

PresentationTransform::Size PresentationTransform::Cover(int frame_width, int frame_height,
                                                         int area_width, int area_height) {
  if (area_width <= 0 || area_height <= 0 ||
      (frame_width <= area_width && frame_height <= area_height)) {
    return Size{area_width, area_height};
  }
  // The area's proportion of each side of the frame, to the nearest pixel.
  const int height_for_width =
      static_cast<int>(std::lround(static_cast<double>(frame_width) * area_height / area_width));
  const int width_for_height =
      static_cast<int>(std::lround(static_cast<double>(frame_height) * area_width / area_height));
  // A frame of the area's proportions already (as one made by Cover is) stays as it is.
  if (height_for_width == frame_height || width_for_height == frame_width) {
    return Size{frame_width, frame_height};
  }
  // Otherwise the side on which the frame is the longer, for the area's proportions, is the
  // frame's, and the other the area's proportion of it.
  if (static_cast<std::int64_t>(frame_width) * area_height >=
      static_cast<std::int64_t>(frame_height) * area_width) {
    return Size{frame_width, std::max(frame_height, height_for_width)};
  }
  return Size{std::max(frame_width, width_for_height), frame_height};
}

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
