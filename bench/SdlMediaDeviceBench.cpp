// What the sound costs: loading each installed soundfont (time and resident memory), the CPU
// the music takes per second of audio it renders, and the time from a hit to the mixer taking
// its first samples. Runs on SDL's disk and dummy drivers, so no sound card is needed; the
// device's own output buffer adds one more buffer (Options::buffer_frames) before it is heard.
// Goals: the load under 1 s, the music under 0.05 CPU seconds a second, a hit under 20 ms.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "backends/sdl/audio/SdlMediaDevice.h"
#include "backends/sdl/audio/SdlMediaDeviceFixtures.h"

namespace zen::sdl {
namespace {

using namespace zen::sdl::testing;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The game's own music when it is there, else a minute of a chord on three instruments.
std::string MusicFile(const ScratchDir& dir) {
  const std::filesystem::path game = std::filesystem::path(ZEN_DATA_DIR) / "zennovar.dat";
  if (std::filesystem::exists(game)) return game.string();
  std::vector<MidiEvent> track{Tempo(0, 500000), {0, {0xc0, 0}}, {0, {0xc1, 48}}, {0, {0xc2, 33}}};
  for (int beat = 0; beat < 120; ++beat) {
    track.push_back({0, {0x90, static_cast<std::uint8_t>(60 + beat % 12), 100}});
    track.push_back({0, {0x91, 64, 80}});
    track.push_back({0, {0x92, 36, 90}});
    track.push_back({480, {0x80, static_cast<std::uint8_t>(60 + beat % 12), 0}});
    track.push_back({0, {0x81, 64, 0}});
    track.push_back({0, {0x82, 36, 0}});
  }
  track.push_back(EndOfTrack(0));
  return dir.Write("minute.mid", MidiFile({track}));
}

void BM_SoundfontLoad(benchmark::State& state, const char* soundfont) {
  if (!std::filesystem::exists(soundfont)) {
    state.SkipWithError("soundfont not installed");
    return;
  }
  ScratchDir dir;
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  ScopedEnv chosen("SDL_SOUNDFONTS", soundfont);
  const std::string music = dir.Write("note.mid", OneNote());
  double load_ms = 0;
  double resident_mb = 0;
  for (auto _ : state) {
    SdlMediaDevice device{SdlMediaDevice::Options{}};
    device.Open(1, DeviceType::kSequencer, music);
    const auto load = device.Soundfont();
    if (!load) {
      state.SkipWithError("the soundfont did not load");
      return;
    }
    load_ms = load->load_ms;
    resident_mb = static_cast<double>(load->resident_kb_added) / 1024.0;
  }
  state.counters["load_ms"] = load_ms;
  state.counters["resident_MB_added"] = resident_mb;
}
BENCHMARK_CAPTURE(BM_SoundfontLoad, TimGM6mb, "/usr/share/sounds/sf2/TimGM6mb.sf2")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoundfontLoad, FluidR3, "/usr/share/sounds/sf2/FluidR3_GM.sf2")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Renders the whole music as fast as the disk driver takes it; arg 1 turns the reverb on.
void BM_MusicCpuPerAudioSecond(benchmark::State& state) {
  ScratchDir dir;
  DiskAudio disk("/dev/null");
  const std::string music = MusicFile(dir);
  SdlMediaDevice::Options options;
  options.music_reverb = state.range(0) != 0;
  SdlMediaDevice device(options);
  device.Open(1, DeviceType::kSequencer, music);
  if (device.Mode(1) != mode::kStopped) {
    state.SkipWithError("the music did not open");
    return;
  }
  const double audio_seconds = static_cast<double>(device.Length(1)) / 1000.0;
  std::vector<Notification> seen;
  double cpu_per_audio_second = 0;
  for (auto _ : state) {
    device.SetFrom(1, 0);
    const double cpu_before = CpuSeconds();
    device.Play(1);
    const std::size_t ends = seen.size() + 1;
    if (!PumpUntil(
            device, seen, [&] { return seen.size() == ends; }, std::chrono::seconds(120))) {
      state.SkipWithError("the music did not end");
      return;
    }
    cpu_per_audio_second = (CpuSeconds() - cpu_before) / audio_seconds;
  }
  state.counters["audio_s"] = audio_seconds;
  state.counters["cpu_s_per_audio_s"] = cpu_per_audio_second;
}
BENCHMARK(BM_MusicCpuPerAudioSecond)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

// From Play to the mixer taking the hit's first samples, on the dummy driver in real time, at
// the given buffer size in frames.
void BM_HitToMixer(benchmark::State& state) {
  ScratchDir dir;
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlMediaDevice::Options options;
  options.buffer_frames = static_cast<int>(state.range(0));
  options.soundfont_paths = {};
  SdlMediaDevice device(options);
  device.Open(3, DeviceType::kWaveAudio, dir.Write("hit.wav", ToneWave(50)));
  std::vector<Notification> seen;
  double worst_ms = 0;
  double total_ms = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    device.Play(3);
    PumpUntil(device, seen, [&] { return device.Position(3) > 0; });
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    worst_ms = std::max(worst_ms, ms);
    total_ms += ms;
    // Hits come at random moments against the mixer's period.
    SDL_Delay(static_cast<Uint32>(7 + state.iterations() % 13));
  }
  const double buffer_ms =
      1000.0 * static_cast<double>(options.buffer_frames) / device.Output().RateHz();
  state.counters["mean_ms"] = total_ms / static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worst_ms;
  state.counters["buffer_ms"] = buffer_ms;
  state.counters["heard_within_ms"] = worst_ms + buffer_ms;
}
BENCHMARK(BM_HitToMixer)->Arg(512)->Arg(1024)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zen::sdl
