// Finds the General MIDI soundfont the sequencer plays with. The player's own choice comes
// first: SDL_SOUNDFONTS, read as SDL_mixer reads it on this system (paths separated by ':' or
// ';', empty ones skipped), the first existing file winning; then FluidSynth's configured
// default; then the usual Debian places and the same names under $XDG_DATA_DIRS. With
// SDL_FORCE_SOUNDFONTS on (SDL_mixer's name for it, read as SDL reads a boolean hint: set and
// neither "0" nor "false"), a non-empty SDL_SOUNDFONTS is the whole list: nothing else is tried,
// so a player can pin one soundfont and "no soundfont at all" can be had from the environment.
// The search paths can be replaced too.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zen::sdl {

class SoundfontLocator {
 public:
  // The fixed places and those under $XDG_DATA_DIRS, in the order they are tried.
  static std::vector<std::string> StandardPaths();

  explicit SoundfontLocator(std::vector<std::string> search_paths = StandardPaths())
      : search_paths_(std::move(search_paths)) {}

  // synth_default is FluidSynth's "synth.default-soundfont" (empty when it has none).
  std::optional<std::string> Find(const std::string& synth_default) const;

  // Every candidate in order: the entries of sdl_soundfonts (may be null), synth_default, paths.
  // With forced and a non-empty sdl_soundfonts, its entries alone.
  static std::vector<std::string> Candidates(const char* sdl_soundfonts, bool forced,
                                             const std::string& synth_default,
                                             const std::vector<std::string>& paths);

 private:
  std::vector<std::string> search_paths_;
};

}  // namespace zen::sdl
