// A frame that can be read back: a hidden window with the software renderer and a target
// texture of the frame's size to compose into, so that pictures of a frame and tests see the
// very pixels the compositor made. The window exists only because SDL renderers need one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl/base/CHandle.h"
#include "ui/SystemColour.h"

namespace zen::sdl {

class FrameReader {
 public:
  // Needs SDL's video initialised; throws SdlError when the window, renderer or target fails.
  FrameReader(int width_pixels, int height_pixels);

  SDL_Renderer* Renderer() const { return renderer_.get(); }
  SDL_Texture* Target() const { return target_.get(); }
  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }

  // The target's pixels as colour values (red + 256 green + 65536 blue), row by row.
  std::vector<Colour> ReadPixels();
  // Writes the target as PNG.
  void Save(const std::string& path);

 private:
  std::vector<std::uint32_t> ReadArgb();

  int width_;
  int height_;
  // Released in reverse: the texture belongs to the renderer, the renderer to the window.
  WindowHandle window_;
  RendererHandle renderer_;
  TextureHandle target_;
};

}  // namespace zen::sdl
