// One way to own a handle of a C library (SDL, SDL_image, SDL_ttf, SDL_mixer, FluidSynth,
// fontconfig, the C library's files): a unique_ptr whose deleter is the library's own release
// function, so that every handle is released exactly once on every path, the early return or
// throw of a failure included, and members are released in the reverse of their order.
#pragma once

#include <SDL.h>

#include <memory>

namespace zen::sdl {

template <auto Release>
struct ReleaseWith {
  template <class T>
  void operator()(T* handle) const {
    Release(handle);
  }
};

template <class T, auto Release>
using CHandle = std::unique_ptr<T, ReleaseWith<Release>>;

using WindowHandle = CHandle<SDL_Window, SDL_DestroyWindow>;
using RendererHandle = CHandle<SDL_Renderer, SDL_DestroyRenderer>;
using TextureHandle = CHandle<SDL_Texture, SDL_DestroyTexture>;
using SurfaceHandle = CHandle<SDL_Surface, SDL_FreeSurface>;
using CursorHandle = CHandle<SDL_Cursor, SDL_FreeCursor>;
using GameControllerHandle = CHandle<SDL_GameController, SDL_GameControllerClose>;

}  // namespace zen::sdl
