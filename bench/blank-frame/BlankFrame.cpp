// The floor a full-screen game is compared with: a borderless window over the whole display that
// clears to black and presents, 60 times a second, until Esc, a close or SIGTERM. Nothing else is
// drawn, so what it costs, with its X server, is the least any game showing frames pays.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(0, &bounds) != 0) {
    std::fprintf(stderr, "SDL_GetDisplayBounds: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("blank frame", bounds.x, bounds.y, bounds.w, bounds.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "window or renderer: %s\n", SDL_GetError());
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  // Paced on the performance counter, frame n due at n / 60 s; a late frame is not made up.
  const Uint64 hz = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 frame = 0;
  bool running = true;
  while (running) {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
      if (event.type == SDL_QUIT ||
          (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
        running = false;
      }
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 elapsed = now - start;
    frame = std::max(frame + 1, elapsed * 60 / hz + 1);
    const Uint64 due = start + frame * hz / 60;
    if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / hz));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
