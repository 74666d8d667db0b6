#include "backends/sdl/window/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "backends/sdl/base/SdlError.h"
#include "backends/sdl/input/SdlEvents.h"
#include "backends/sdl/window/Desktop.h"

namespace zen::sdl {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

bool IsHeadlessDriver(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

SdlLibraries::SdlLibraries(bool require_display) {
  const bool driver_asked = IsSet("SDL_VIDEODRIVER");
  if (require_display && !driver_asked) RequireDisplay();
  // On Windows: the process is aware of each monitor's DPI, so Windows does not stretch the
  // window, and its desktop enlarges the frames itself by the desktop's whole scale.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw SdlError("SDL_InitSubSystem(VIDEO|EVENTS)");
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (require_display && !driver_asked && IsHeadlessDriver(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw SdlError::Plain(std::string("no display: SDL fell back to the '") + driver +
                          "' video driver");
  }
  if (TTF_Init() != 0) {
    const SdlError error("TTF_Init");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw error;
  }
  // Only the formats the embedded pictures use; BMP needs no flag.
  if ((IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG) & (IMG_INIT_JPG | IMG_INIT_PNG)) !=
      (IMG_INIT_JPG | IMG_INIT_PNG)) {
    const SdlError error("IMG_Init(JPG|PNG)");
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw error;
  }
}

SdlLibraries::~SdlLibraries() {
  // IMG_Quit is not counted; the decoders stay loaded for whoever else holds the libraries.
  TTF_Quit();
  // A post from the audio thread uses the video device's wake-up; it must not find it half gone.
  const PostHold no_posts;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace zen::sdl
