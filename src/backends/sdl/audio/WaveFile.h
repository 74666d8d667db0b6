// A wave channel's sound from the bytes of its file: a RIFF WAVE with a format chunk and
// samples that are all there, checked before SDL_mixer sees it (SDL_mixer would also take Ogg,
// MP3 and others, which are not what a wave channel plays), then decoded to the mixer's format.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <span>
#include <string>

#include "backends/sdl/CHandle.h"

namespace zen::sdl {

using ChunkHandle = CHandle<Mix_Chunk, Mix_FreeChunk>;

// Whether the bytes are such a wave; if not, says why in error.
bool IsCompleteWave(std::span<const std::uint8_t> bytes, std::string& error);

// The decoded sound of at least min_bytes of samples, or null with the reason in error. The
// mixer must be open.
ChunkHandle DecodeWave(std::span<const std::uint8_t> bytes, std::uint32_t min_bytes,
                       std::string& error);

}  // namespace zen::sdl
