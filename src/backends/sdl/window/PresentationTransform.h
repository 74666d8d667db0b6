// How the game's frame, made at the game's own pixel size, lands in the window: enlarged by the
// desktop's scale on a high-density screen, or fitted with its proportions kept and centred
// between black bars once the screen has changed size under a running game. The pointer goes
// back through the same transform, so the game sees positions on its own frame.
#pragma once

namespace zen::sdl {

class PresentationTransform {
 public:
  struct Size {
    int width, height;
    bool operator==(const Size& other) const = default;
  };

  // The least size of the area's proportions (area_*, within half a pixel) that holds a frame
  // of frame_* pixels, or the area's own size where the frame fits it: drawn at that size and
  // shown shrunk to the area, the frame is whole. A frame of the area's proportions is its own
  // cover, so that a frame made by Cover for an area fills an output Cover makes for it.
  static Size Cover(int frame_width, int frame_height, int area_width, int area_height);

  // The frame shown one to one at the window's top-left corner.
  PresentationTransform() = default;

  // The frame of frame_* pixels fitted into an output of output_* pixels. A whole factor that
  // leaves less than one frame pixel of the output uncovered each way is taken as it is (a
  // sharp picture, sampled to the nearest pixel); otherwise the largest factor that fits.
  static PresentationTransform Fit(int frame_width, int frame_height, int output_width,
                                   int output_height);

  double Scale() const { return scale_; }
  bool WholeScale() const { return whole_; }
  // The scale when it is whole, else 0.
  int WholeFactor() const;
  // Where the frame lands in the output, in output pixels; with a whole scale on the grid of
  // that many output pixels.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The frame covers the output exactly, one frame pixel to one output pixel.
  bool Identity() const;
  // The frame covers the whole output: no bars.
  bool Covers() const { return covers_; }

  // An output position as a position on the frame, in frame pixels (fractions kept).
  double FrameX(double output_x) const { return (output_x - left_) / scale_; }
  double FrameY(double output_y) const { return (output_y - top_) / scale_; }

 private:
  double scale_ = 1.0;
  bool whole_ = true;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool covers_ = true;
};

}  // namespace zen::sdl
