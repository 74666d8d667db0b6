// A wave channel's sound from the bytes of its file: a RIFF WAVE with a format chunk and
// samples that are all there, checked before SDL_mixer sees it (SDL_mixer would also take Ogg,
// MP3 and others, which are not what a wave channel plays), then decoded to the mixer's format.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct Mix_Chunk;

namespace zen::sdl {

// Whether the bytes are such a wave; if not, says why in error.
bool IsCompleteWave(std::span<const std::uint8_t> bytes, std::string& error);

// The decoded sound of at least min_bytes of samples, or null with the reason in error. The
// mixer must be open.
Mix_Chunk* DecodeWave(std::span<const std::uint8_t> bytes, std::uint32_t min_bytes,
                      std::string& error);

}  // namespace zen::sdl
