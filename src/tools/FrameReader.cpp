#include "tools/FrameReader.h"

#include <SDL_image.h>

#include <algorithm>

#include "backends/sdl/SdlError.h"

namespace zen::sdl {

FrameReader::FrameReader(int width_pixels, int height_pixels)
    : width_(std::max(width_pixels, 1)), height_(std::max(height_pixels, 1)) {
  window_ = SDL_CreateWindow("Zennovar frame", 0, 0, width_, height_, SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) throw SdlError("SDL_CreateWindow(frame)");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) {
    const SdlError error("SDL_CreateRenderer(frame, software)");
    SDL_DestroyWindow(window_);
    throw error;
  }
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_,
                              height_);
  if (target_ == nullptr) {
    const SdlError error("SDL_CreateTexture(frame)");
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    throw error;
  }
}

FrameReader::~FrameReader() {
  SDL_DestroyTexture(target_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

std::vector<std::uint32_t> FrameReader::ReadArgb() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * height_);
  SDL_SetRenderTarget(renderer_, target_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           width_ * 4) != 0) {
    throw SdlError("SDL_RenderReadPixels");
  }
  return pixels;
}

std::vector<Colour> FrameReader::ReadPixels() {
  std::vector<Colour> colours = ReadArgb();
  for (Colour& c : colours) {
    c = MakeColour(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                   static_cast<int>(c & 0xFF));
  }
  return colours;
}

void FrameReader::Save(const std::string& path) {
  std::vector<std::uint32_t> pixels = ReadArgb();
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width_, height_, 32,
                                                          width_ * 4, SDL_PIXELFORMAT_RGB888);
  if (image == nullptr) throw SdlError("SDL_CreateRGBSurfaceWithFormatFrom(frame)");
  const int saved = IMG_SavePNG(image, path.c_str());
  SDL_FreeSurface(image);
  if (saved != 0) throw SdlError("IMG_SavePNG(" + path + ")");
}

}  // namespace zen::sdl
