// SDL's video and events, SDL_ttf and SDL_image, held for as long as one object lives. SDL and
// SDL_ttf count their users, so the game's backend and a picture of a frame can each hold one.
// The video driver found is checked: SDL falls back to an invisible one when there is no
// display, and a game that "runs" with nothing on screen is refused unless that driver was
// asked for by name.
#pragma once

namespace zen::sdl {

class SdlLibraries {
 public:
  // require_display: refuse a headless driver that SDL_VIDEODRIVER did not ask for.
  explicit SdlLibraries(bool require_display);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
};

}  // namespace zen::sdl
