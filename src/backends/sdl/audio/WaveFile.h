// A wave channel's sound from the bytes of its file: a RIFF WAVE with a format chunk and
// samples that are all there, checked before SDL_mixer sees it (SDL_mixer would also take Ogg,
// MP3 and others, which are not what a wave channel plays), then decoded to the mixer's format.
// The check also refuses what no sound card plays (a rate or a channel count far out of the
// usual, a block size or byte rate that disagree with the format) and a sound that would decode
// to more than a bound: a tiny file at 1 Hz would otherwise grow to gigabytes in the mixer's
// 44.1 kHz.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "backends/sdl/base/CHandle.h"

namespace zen::sdl {

using ChunkHandle = CHandle<Mix_Chunk, Mix_FreeChunk>;

// What the format chunk says, and how many bytes of samples follow it.
struct WaveShape {
  std::uint16_t format_tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate_hz = 0;
  std::uint32_t byte_rate = 0;
  std::uint16_t block_align = 0;
  std::uint16_t bits = 0;
  std::uint32_t data_bytes = 0;
};

inline constexpr std::uint32_t kMinWaveRateHz = 8000;
inline constexpr std::uint32_t kMaxWaveRateHz = 192000;
inline constexpr std::uint16_t kMaxWaveChannels = 8;
// The game's longest effect is under half a second (79 KB decoded); a replacement may be some
// two hundred times that, about 95 s at 44.1 kHz in stereo.
inline constexpr std::uint64_t kMaxDecodedWaveBytes = 16u << 20;

// The shape of a wave the check lets through, or nothing with the reason in error.
std::optional<WaveShape> ReadWaveShape(std::span<const std::uint8_t> bytes, std::string& error);

// Whether the bytes are such a wave; if not, says why in error.
bool IsCompleteWave(std::span<const std::uint8_t> bytes, std::string& error);

// The most bytes the samples can take once converted to rate_hz with frames of frame_bytes.
std::uint64_t DecodedBytesAtMost(const WaveShape& shape, int rate_hz, int frame_bytes);

// The decoded sound of at least min_bytes of samples, or null with the reason in error. The
// mixer must be open.
ChunkHandle DecodeWave(std::span<const std::uint8_t> bytes, std::uint32_t min_bytes,
                       std::string& error);

}  // namespace zen::sdl
