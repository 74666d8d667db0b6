#include "backends/sdl/audio/WaveFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "io/ByteReader.h"

namespace zen::sdl {

namespace {

constexpr int kMaxChunksBeforeData = 64;

constexpr std::uint16_t kPcm = 0x0001;
constexpr std::uint16_t kMsAdpcm = 0x0002;
constexpr std::uint16_t kFloat = 0x0003;
constexpr std::uint16_t kALaw = 0x0006;
constexpr std::uint16_t kMuLaw = 0x0007;
constexpr std::uint16_t kImaAdpcm = 0x0011;
constexpr std::uint16_t kExtensible = 0xfffe;

// Reads the 16 bytes every format chunk starts with, and the real format of an extensible one
// (the first two bytes of its sub-format), which is what the sizes must agree with.
bool ReadFormat(std::span<const std::uint8_t> chunk, WaveShape& shape) {
  ByteReader reader(chunk);
  std::uint16_t unused = 0;
  if (!reader.Le16(shape.format_tag) || !reader.Le16(shape.channels) ||
      !reader.Le32(shape.rate_hz) || !reader.Le32(shape.byte_rate) ||
      !reader.Le16(shape.block_align) || !reader.Le16(shape.bits)) {
    return false;
  }
  if (shape.format_tag == kExtensible) {
    std::uint16_t extra_bytes = 0;
    std::uint32_t channel_mask = 0;
    if (!reader.Le16(extra_bytes) || extra_bytes < 22 || !reader.Le16(unused) ||
        !reader.Le32(channel_mask) || !reader.Le16(shape.format_tag)) {
      return false;
    }
  }
  return true;
}

const char* FormatFault(const WaveShape& shape) {
  if (shape.rate_hz < kMinWaveRateHz || shape.rate_hz > kMaxWaveRateHz)
    return "a sample rate outside 8000 to 192000 Hz";
  if (shape.channels < 1 || shape.channels > kMaxWaveChannels)
    return "a channel count outside 1 to 8";
  if (shape.block_align == 0) return "a block size that disagrees with the format";
  switch (shape.format_tag) {
    case kPcm:
    case kFloat:
    case kALaw:
    case kMuLaw: {
      // Samples of whole bytes: a frame is one of each channel's, and a second that many frames.
      const std::uint32_t frame_bytes = shape.channels * ((shape.bits + 7u) / 8u);
      if (shape.bits == 0 || shape.block_align != frame_bytes)
        return "a block size that disagrees with the format";
      if (shape.byte_rate != static_cast<std::uint64_t>(shape.rate_hz) * frame_bytes)
        return "a byte rate that disagrees with the format";
      return nullptr;
    }
    case kMsAdpcm:
    case kImaAdpcm:
      // Blocks of compressed samples: their size is the encoder's choice, checked by the
      // decoder; the byte rate is only advice there.
      return nullptr;
    default:
      return "a wave format no channel plays";
  }
}

}  // namespace

std::optional<WaveShape> ReadWaveShape(std::span<const std::uint8_t> bytes, std::string& error) {
  ByteReader reader(bytes);
  std::uint32_t riff_bytes = 0;
  if (!reader.Expect("RIFF") || !reader.Le32(riff_bytes) || !reader.Expect("WAVE")) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  WaveShape shape;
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
        return std::nullopt;
      }
      if (size > reader.Remaining()) {
        error = "a truncated wave";
        return std::nullopt;
      }
      if (const char* fault = FormatFault(shape)) {
        error = fault;
        return std::nullopt;
      }
      shape.data_bytes = size;
      return shape;
    }
    if (is_format) {
      std::span<const std::uint8_t> body;
      has_format = size >= 16 && reader.Take(size, body) && ReadFormat(body, shape);
      if (!has_format) break;
      // A chunk of odd size is followed by a pad byte, which the last chunk of a file may lack.
      if (!reader.Skip(size & 1u)) break;
      continue;
    }
    if (!reader.Skip(size) || !reader.Skip(size & 1u)) break;
  }
  error = "a wave without its format or samples";
  return std::nullopt;
}

bool IsCompleteWave(std::span<const std::uint8_t> bytes, std::string& error) {
  return ReadWaveShape(bytes, error).has_value();
}

std::uint64_t DecodedBytesAtMost(const WaveShape& shape, int rate_hz, int frame_bytes) {
  std::uint64_t frames = 0;
  if (shape.format_tag == kMsAdpcm || shape.format_tag == kImaAdpcm) {
    // Four bits a sample at the least, and two more samples from each block's header.
    const std::uint64_t blocks = shape.data_bytes / shape.block_align + 1;
    frames = std::uint64_t{shape.data_bytes} * 2 / shape.channels + 2 * blocks;
  } else {
    frames = shape.data_bytes / shape.block_align;
  }
  // Rounded up: a resampler may give a frame more than the exact ratio.
  const std::uint64_t out_frames =
      (frames * static_cast<std::uint64_t>(rate_hz) + shape.rate_hz - 1) / shape.rate_hz + 1;
  return out_frames * static_cast<std::uint64_t>(frame_bytes);
}

ChunkHandle DecodeWave(std::span<const std::uint8_t> bytes, std::uint32_t min_bytes,
                       std::string& error) {
  const std::optional<WaveShape> shape = ReadWaveShape(bytes, error);
  if (!shape) return nullptr;
  if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
    error = "too large";
    return nullptr;
  }
  int rate_hz = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate_hz, &format, &channels) == 0) {
    error = "the mixer is not open";
    return nullptr;
  }
  const int frame_bytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  if (DecodedBytesAtMost(*shape, rate_hz, frame_bytes) > kMaxDecodedWaveBytes) {
    error = "too long once decoded (over 16 MB)";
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
