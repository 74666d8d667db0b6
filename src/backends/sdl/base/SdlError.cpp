/*
 * Builds the exception's text; the private tag picks the constructor without SDL_GetError(), so
 * Plain never appends a stale SDL message.
 */
#include "backends/sdl/base/SdlError.h"

#include <SDL.h>

namespace zen::sdl {

SdlError::SdlError(const std::string& what_failed)
    : std::runtime_error(what_failed + ": " + SDL_GetError()) {}

SdlError::SdlError(const std::string& message, PlainTag) : std::runtime_error(message) {}

SdlError SdlError::Plain(const std::string& message) {
  return SdlError(message, PlainTag{});
}

}  // namespace zen::sdl
