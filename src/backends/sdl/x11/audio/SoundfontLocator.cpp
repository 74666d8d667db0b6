/*
 * Builds an ordered list of soundfont paths and returns the first that passes a file check. Find
 * reads the environment on each call, while the search paths are fixed when the locator is
 * constructed. Candidates only joins the lists and never touches the disk, so the order can be
 * checked without files.
 */
#include "backends/sdl/x11/audio/SoundfontLocator.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace zen::sdl {

namespace {

const char* const kNames[] = {"default-GM.sf2", "FluidR3_GM.sf2", "TimGM6mb.sf2"};

// The non-empty parts of list between any of the separators.
std::vector<std::string> Split(const std::string& list, const char* separators) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  // With "a::b" the parts are "a" and "b": the empty one has end equal to begin. Clamping end to
  // the size keeps end + 1 from wrapping to 0 when no separator is left.
  while (begin <= list.size()) {
    const std::size_t end = std::min(list.find_first_of(separators, begin), list.size());
    if (end > begin) parts.push_back(list.substr(begin, end - begin));
    begin = end + 1;
  }
  return parts;
}

bool IsReadableFile(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts; directories, pipes and empty
  // files are passed over.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
         ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::vector<std::string> SoundfontLocator::StandardPaths() {
  std::vector<std::string> paths;
  for (const char* name : kNames) paths.push_back(std::string("/usr/share/sounds/sf2/") + name);
  paths.emplace_back("/usr/share/soundfonts/default.sf2");
  const char* xdg = std::getenv("XDG_DATA_DIRS");
  for (const std::string& dir : Split(xdg != nullptr ? xdg : "", ":")) {
    for (const char* name : kNames) paths.push_back(dir + "/sounds/sf2/" + name);
  }
  return paths;
}

std::vector<std::string> SoundfontLocator::Candidates(const char* sdl_soundfonts, bool forced,
                                                      const std::string& synth_default,
                                                      const std::vector<std::string>& paths) {
  // SDL_mixer's own separators on Unix.
  std::vector<std::string> candidates =
      Split(sdl_soundfonts != nullptr ? sdl_soundfonts : std::string(), ":;");
  // The test is on the raw text, not the parts: a forced ":" gives an empty list, and Find then
  // returns nothing.
  if (forced && sdl_soundfonts != nullptr && *sdl_soundfonts != '\0') return candidates;
  if (!synth_default.empty()) candidates.push_back(synth_default);
  candidates.insert(candidates.end(), paths.begin(), paths.end());
  return candidates;
}

std::optional<std::string> SoundfontLocator::Find(const std::string& synth_default) const {
  // SDL reads the hint from the environment unless a program set it; this one sets none.
  const bool forced = SDL_GetHintBoolean("SDL_FORCE_SOUNDFONTS", SDL_FALSE) == SDL_TRUE;
  for (const std::string& path :
       Candidates(std::getenv("SDL_SOUNDFONTS"), forced, synth_default, search_paths_)) {
    if (IsReadableFile(path)) return path;
  }
  return std::nullopt;
}

}  // namespace zen::sdl
