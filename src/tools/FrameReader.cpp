/*
 * Builds a hidden renderer with an ARGB texture for others to compose into, then copies that
 * texture back to memory. ReadPixels and Save both start from ReadArgb: one converts its values in
 * place, the other wraps them as an SDL image. Composing has to come first, since each call reads
 * the target as it stands.
 */
#include "tools/FrameReader.h"

#include <SDL_image.h>

#include <algorithm>

#include "backends/sdl/base/SdlColour.h"
#include "backends/sdl/base/SdlError.h"

namespace zen::sdl {

// Sizes below 1 become 1, so 0 by -5 gives a 1 by 1 target.
FrameReader::FrameReader(int width_pixels, int height_pixels)
    : width_(std::max(width_pixels, 1)), height_(std::max(height_pixels, 1)) {
  window_.reset(SDL_CreateWindow("Zennovar frame", 0, 0, width_, height_, SDL_WINDOW_HIDDEN));
  if (!window_) throw SdlError("SDL_CreateWindow(frame)");
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) throw SdlError("SDL_CreateRenderer(frame, software)");
  target_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_TARGET, width_, height_));
  if (!target_) throw SdlError("SDL_CreateTexture(frame)");
}

std::vector<std::uint32_t> FrameReader::ReadArgb() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // SDL reads back whichever target is bound, by default the window's; the texture stays bound
  // afterwards.
  SDL_SetRenderTarget(renderer_.get(), target_.get());
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           width_ * 4) != 0) {
    throw SdlError("SDL_RenderReadPixels");
  }
  return pixels;
}

std::vector<Colour> FrameReader::ReadPixels() {
  std::vector<Colour> colours = ReadArgb();
  for (Colour& c : colours) c = ColourFromArgb(c);
  return colours;
}

void FrameReader::Save(const std::string& path) {
  std::vector<std::uint32_t> pixels = ReadArgb();
  // The surface borrows the vector's memory, so pixels must outlive it. RGB888 ignores the top
  // byte, which keeps the target's alpha out of the PNG.
  const SurfaceHandle image(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width_, height_, 32,
                                                               width_ * 4, SDL_PIXELFORMAT_RGB888));
  if (!image) throw SdlError("SDL_CreateRGBSurfaceWithFormatFrom(frame)");
  if (IMG_SavePNG(image.get(), path.c_str()) != 0) throw SdlError("IMG_SavePNG(" + path + ")");
}

}  // namespace zen::sdl
