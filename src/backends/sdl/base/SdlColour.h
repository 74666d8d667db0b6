// The one conversion between the game's colour values (red + 256 green + 65536 blue) and SDL's:
// to an SDL colour, as the renderer's draw colour, and back from a pixel read as ARGB8888.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "ui/SystemColour.h"

namespace zen::sdl {

inline SDL_Color ToSdlColour(Colour colour) {
  return SDL_Color{static_cast<Uint8>(RedOf(colour)), static_cast<Uint8>(GreenOf(colour)),
                   static_cast<Uint8>(BlueOf(colour)), 255};
}

inline void SetDrawColour(SDL_Renderer* renderer, Colour colour) {
  const SDL_Color c = ToSdlColour(colour);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

inline Colour ColourFromArgb(std::uint32_t argb) {
  return MakeColour(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                    static_cast<int>(argb & 0xFF));
}

}  // namespace zen::sdl
