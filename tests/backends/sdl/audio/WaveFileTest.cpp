/*
 * Builds waves in memory, byte by byte, and checks which ones IsCompleteWave accepts, the exact
 * message for each refusal, and how tightly DecodedBytesAtMost bounds a conversion. Size puts a
 * claimed length in front of some bytes, Riff strings such chunks together behind a wave header,
 * and Shaped and Extensible fill in a format chunk. The claimed length is given apart from the
 * bytes, so a case can make the two disagree.
 */
#include <gtest/gtest.h>

#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"
#include "backends/sdl/audio/WaveFile.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

// The header of a wave followed by chunks given as tag, claimed size and the bytes that follow.
Bytes Riff(std::initializer_list<std::pair<std::string, Bytes>> chunks) {
  // The size field of the header stays 0 in every wave built here, and some of these must pass, so
  // the verdict cannot rest on it.
  Bytes out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const auto& [head, body] : chunks) {
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

Bytes Size(std::uint32_t size, Bytes then = {}) {
  // The size goes in front of the bytes: appending an empty vector to a fresh one makes GCC's
  // optimiser warn of a read from nothing.
  Bytes out;
  Put32(out, size);
  // The size is never compared with the bytes: Size(0xfffffff0u, {1}) yields five bytes, a huge
  // claim and a single byte behind it.
  then.insert(then.begin(), out.begin(), out.end());
  return then;
}

const Bytes kFormat = [] {
  Bytes wave = ToneWave(1);
  // The wave header takes 12 bytes and the chunk's tag and size 8 more, so its contents start at
  // 20.
  return Bytes(wave.begin() + 20, wave.begin() + 36);  // the 16 bytes of the format chunk
}();

// A wave whose format chunk says exactly this, with that many bytes of samples.
Bytes Shaped(const WaveShape& f, std::uint32_t data_bytes = 4, Bytes extension = {}) {
  Bytes format;
  Put16(format, f.format_tag);
  Put16(format, f.channels);
  Put32(format, f.rate_hz);
  Put32(format, f.byte_rate);
  Put16(format, f.block_align);
  Put16(format, f.bits);
  format.insert(format.end(), extension.begin(), extension.end());
  // The format chunk's size counts the extension: 16 bytes without one, 16 + 24 = 40 with
  // Extensible.
  return Riff({{"fmt ", Size(static_cast<std::uint32_t>(format.size()), format)},
               {"data", Size(data_bytes, Bytes(data_bytes))}});
}

// The extension of a WAVE_FORMAT_EXTENSIBLE chunk whose samples are of that format.
Bytes Extensible(std::uint16_t sub_format) {
  Bytes out;
  // Counts the bytes after this field: 2 + 4 + 2 + 14 = 22.
  Put16(out, 22);
  Put16(out, 16);
  Put32(out, 0x3);
  Put16(out, sub_format);
  const Bytes guid_rest{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                        0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};
  out.insert(out.end(), guid_rest.begin(), guid_rest.end());
  return out;
}

TEST(WaveFileTest, OnlyASoundThatACardPlaysPasses) {
  const char* const kRate = "a sample rate outside 8000 to 192000 Hz";
  const char* const kChannels = "a channel count outside 1 to 8";
  const char* const kBlock = "a block size that disagrees with the format";
  const char* const kByteRate = "a byte rate that disagrees with the format";
  // For plain samples the block is channels x bits / 8 and the byte rate is block x rate: 8
  // channels of 32 bits give 32 bytes, times 192000 gives 6144000. The rate cases keep both in
  // agreement (at 4 GHz modulo 2^32), so only the rate is at fault. With 65535 channels the block
  // is wrong too, and the channel message must win.
  const struct {
    const char* name;
    // The ADPCM extension ends in 0x03f9, 1017 samples to a block, and 22050 x 512 / 1017 rounded
    // down is the byte rate of 11100.
    Bytes bytes;
    const char* error;  // empty: it passes
  } cases[] = {
      {"16-bit mono at 44.1 kHz", Shaped({1, 1, 44100, 88200, 2, 16}), ""},
      {"8-bit mono at 8 kHz", Shaped({1, 1, 8000, 8000, 1, 8}), ""},
      {"32-bit float, 8 channels at 192 kHz", Shaped({3, 8, 192000, 6144000, 32, 32}, 64), ""},
      {"24-bit stereo at 96 kHz", Shaped({1, 2, 96000, 576000, 6, 24}, 12), ""},
      {"mu-law mono at 8 kHz", Shaped({7, 1, 8000, 8000, 1, 8}), ""},
      {"extensible 16-bit stereo",
       Shaped({0xfffe, 2, 48000, 192000, 4, 16}, 8, Extensible(1)), ""},
      {"IMA ADPCM mono, its own block size",
       Shaped({0x11, 1, 22050, 11100, 512, 4}, 512, {2, 0, 0xf9, 0x03}), ""},
      {"8-bit mono at 1 Hz", Shaped({1, 1, 1, 1, 1, 8}), kRate},
      {"at 7999 Hz", Shaped({1, 1, 7999, 15998, 2, 16}), kRate},
      {"at 192001 Hz", Shaped({1, 1, 192001, 384002, 2, 16}), kRate},
      {"at 4 GHz", Shaped({1, 1, 0xffffffffu, 0xfffffffeu, 2, 16}), kRate},
      {"no channels", Shaped({1, 0, 44100, 0, 0, 16}), kChannels},
      {"9 channels", Shaped({1, 9, 44100, 793800, 18, 16}, 18), kChannels},
      {"65535 channels", Shaped({1, 0xffff, 44100, 88200, 2, 16}), kChannels},
      {"a block of one byte for 16-bit samples", Shaped({1, 1, 44100, 44100, 1, 16}), kBlock},
      {"a block of zero bytes", Shaped({1, 1, 44100, 0, 0, 16}), kBlock},
      {"a block of zero bytes, compressed", Shaped({2, 1, 44100, 0, 0, 4}), kBlock},
      {"samples of zero bits", Shaped({1, 1, 44100, 0, 0, 0}), kBlock},
      {"a byte rate twice the format's", Shaped({1, 1, 44100, 176400, 2, 16}), kByteRate},
      {"a byte rate of 1", Shaped({1, 1, 44100, 1, 2, 16}), kByteRate},
      {"extensible, its float block disagreeing",
       Shaped({0xfffe, 2, 48000, 384000, 4, 32}, 8, Extensible(3)), kBlock},
      {"extensible without its extension", Shaped({0xfffe, 2, 48000, 192000, 4, 16}, 8),
       "a wave without its format or samples"},
      {"MPEG in a wave", Shaped({0x55, 2, 44100, 16000, 1, 0}), "a wave format no channel plays"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(IsCompleteWave(c.bytes, error), *c.error == '\0') << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(WaveFileTest, TheDecodedSizeIsBoundedFromAbove) {
  const struct {
    const char* name;
    // The seventh number counts the sample bytes: 8000 at 8000 a second last one second, which is
    // 44100 frames of 4 bytes, 176400.
    WaveShape shape;
    int rate_hz;
    int frame_bytes;
    // Has to be 64 bits wide for the 1 Hz case: 100000 samples of one second each, times 44100 x
    // 4, make 17640000000.
    std::uint64_t exact_bytes;  // what an exact conversion gives
  } cases[] = {
      {"the same rate and frame", {1, 2, 44100, 176400, 4, 16, 4000}, 44100, 4, 4000},
      {"mono 16-bit to stereo", {1, 1, 44100, 88200, 2, 16, 4000}, 44100, 4, 8000},
      {"8 kHz 8-bit to 44.1 kHz stereo", {1, 1, 8000, 8000, 1, 8, 8000}, 44100, 4, 176400},
      {"192 kHz 8 channels of float down", {3, 8, 192000, 6144000, 32, 32, 6144000}, 44100, 4,
       176400},
      {"1 Hz, 100000 bytes", {1, 1, 1, 1, 1, 8, 100000}, 44100, 4, 17640000000},
      {"IMA ADPCM, ten blocks of 1017 samples", {0x11, 1, 22050, 11100, 512, 4, 5120}, 44100, 4, 81360},
  };
  for (const auto& c : cases) {
    const std::uint64_t bound = DecodedBytesAtMost(c.shape, c.rate_hz, c.frame_bytes);
    EXPECT_GE(bound, c.exact_bytes) << c.name;
    // A twentieth plus 64 bytes of slack keeps a uselessly large bound from passing: for 4000
    // bytes it may reach 4264.
    EXPECT_LE(bound, c.exact_bytes + c.exact_bytes / 20 + 64) << c.name;
  }
}

TEST(WaveFileTest, OnlyACompleteWaveWithFormatAndSamplesPasses) {
  // A pad byte is not counted in the chunk's size: the LIST of 3 has a zero behind it that must be
  // stepped over to find the format. The odd format chunk claims 17 bytes and gets them from
  // kFormat's 16 and the lone x, so the file ends where the pad byte would be. A claim of
  // 0xffffffff, rounded up to even in 32 bits, would become 0.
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
