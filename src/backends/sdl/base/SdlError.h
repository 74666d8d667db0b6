// The one exception an SDL failure becomes, raised where the SDL call is made and carrying
// SDL_GetError() at that moment, so that the message says what SDL itself reported.
#pragma once

#include <stdexcept>
#include <string>

namespace zen::sdl {

class SdlError : public std::runtime_error {
 public:
  // what_failed: the operation, e.g. "SDL_CreateWindow"; SDL's own message is appended.
  explicit SdlError(const std::string& what_failed);
  // A failure SDL did not report itself (no SDL_GetError() to add).
  static SdlError Plain(const std::string& message);

 private:
  struct PlainTag {};
  SdlError(const std::string& message, PlainTag);
};

}  // namespace zen::sdl
