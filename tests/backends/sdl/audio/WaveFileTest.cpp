#include <gtest/gtest.h>

#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"
#include "backends/sdl/audio/WaveFile.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

// The header of a wave followed by chunks given as tag, claimed size and the bytes that follow.
Bytes Riff(std::initializer_list<std::pair<std::string, Bytes>> chunks) {
  Bytes out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const auto& [head, body] : chunks) {
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

Bytes Size(std::uint32_t size, Bytes then = {}) {
  Bytes out;
  Put32(out, size);
  out.insert(out.end(), then.begin(), then.end());
  return out;
}

const Bytes kFormat = [] {
  Bytes wave = ToneWave(1);
  return Bytes(wave.begin() + 20, wave.begin() + 36);  // the 16 bytes of the format chunk
}();

TEST(WaveFileTest, OnlyACompleteWaveWithFormatAndSamplesPasses) {
  const struct {
    const char* name;
    Bytes bytes;
    const char* error;  // empty: it passes
  } cases[] = {
      {"a real wave", ToneWave(10), ""},
      {"a list chunk of odd size, padded, before the samples",
       Riff({{"LIST", Size(3, {'a', 'b', 'c', 0})},
             {"fmt ", Size(16, kFormat)},
             {"data", Size(2, {1, 2})}}),
       ""},
      {"an odd chunk that ends the file without its pad byte",
       Riff({{"LIST", Size(5, {'I', 'N', 'F', 'O', 'x'})}}),
       "a wave without its format or samples"},
      {"an odd format chunk that ends the file", Riff({{"fmt ", Size(17, kFormat)}, {"x", {}}}),
       "a wave without its format or samples"},
      {"a chunk claiming nearly 4 GB", Riff({{"LIST", Size(0xffffffffu, {1, 2, 3})}}),
       "a wave without its format or samples"},
      {"samples before the format", Riff({{"data", Size(2, {1, 2})}, {"fmt ", Size(16, kFormat)}}),
       "a wave without its format or samples"},
      {"a format too short", Riff({{"fmt ", Size(8, Bytes(8))}, {"data", Size(2, {1, 2})}}),
       "a wave without its format or samples"},
      {"no samples", Riff({{"fmt ", Size(16, kFormat)}, {"data", Size(0)}}),
       "a wave without samples"},
      {"samples cut short", Riff({{"fmt ", Size(16, kFormat)}, {"data", Size(0xfffffff0u, {1})}}),
       "a truncated wave"},
      {"the header alone", Riff({}), "a wave without its format or samples"},
      {"eleven bytes", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'},
       "not a RIFF WAVE file"},
      {"nothing", Bytes{}, "not a RIFF WAVE file"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(IsCompleteWave(c.bytes, error), *c.error == '\0') << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

}  // namespace
}  // namespace zen::sdl
