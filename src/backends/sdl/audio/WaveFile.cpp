#include "backends/sdl/audio/WaveFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "io/ByteReader.h"

namespace zen::sdl {

namespace {

constexpr int kMaxChunksBeforeData = 64;

}  // namespace

bool IsCompleteWave(std::span<const std::uint8_t> bytes, std::string& error) {
  ByteReader reader(bytes);
  std::uint32_t riff_bytes = 0;
  if (!reader.Expect("RIFF") || !reader.Le32(riff_bytes) || !reader.Expect("WAVE")) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool has_format = false;
  for (int chunk = 0; chunk < kMaxChunksBeforeData && reader.Remaining() >= 8; ++chunk) {
    const bool is_data = reader.Expect("data");
    const bool is_format = !is_data && reader.Expect("fmt ");
    std::uint32_t size = 0;
    if (!is_data && !is_format) reader.Skip(4);
    reader.Le32(size);
    if (is_data) {
      if (!has_format) break;
      if (size == 0) {
        error = "a wave without samples";
        return false;
      }
      if (size > reader.Remaining()) {
        error = "a truncated wave";
        return false;
      }
      return true;
    }
    if (is_format) has_format = size >= 16;
    // A chunk of odd size is followed by a pad byte, which the last chunk of a file may lack.
    if (!reader.Skip(size) || !reader.Skip(size & 1u)) break;
  }
  error = "a wave without its format or samples";
  return false;
}

ChunkHandle DecodeWave(std::span<const std::uint8_t> bytes, std::uint32_t min_bytes,
                       std::string& error) {
  if (!IsCompleteWave(bytes, error)) return nullptr;
  if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
    error = "too large";
    return nullptr;
  }
  ChunkHandle sound(
      Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (!sound) {
    error = SDL_GetError();
    return nullptr;
  }
  if (sound->alen < min_bytes) {
    error = "no samples";
    return nullptr;
  }
  return sound;
}

}  // namespace zen::sdl
