// One star tick of all 300 stars, drawn onto a surface that only records the points into a
// buffer reserved up front, so that the time is the star field's own. Goal: under 50 us.
#include <benchmark/benchmark.h>

#include "common/RandomGenerator.h"
#include "stars/PointSurface.h"
#include "stars/SetTimeOfDay.h"
#include "stars/StarField.h"
#include "ui/Trace.h"

namespace zen {
namespace {

void BM_StarTick(benchmark::State& state) {
  testing::PointSurface surface;
  testing::SetTimeOfDay time_of_day;
  RandomGenerator random(NoTrace());
  StarField field(surface, random, time_of_day);
  field.FillStars();
  for (auto _ : state) {
    // A new time each tick, as the real clock gives, so that re-entered stars vary.
    time_of_day.seconds += 0.01f;
    field.Tick();
    benchmark::DoNotOptimize(surface.points.data());
    benchmark::ClobberMemory();
  }
  state.counters["points"] = static_cast<double>(surface.points.size());
}
BENCHMARK(BM_StarTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zen
