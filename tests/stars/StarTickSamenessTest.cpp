// The star tick and XYZ against the plain reference, each on a real Display over the headless
// backend with a trace of its own: over thousands of ticks on screens from one pixel to past
// 32 bits of twips, every member, every point on the surface, the point width, and the draws,
// clears and points in the order the trace sees them must be the reference's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "stars/ReferenceStars.h"
#include "stars/SetTimeOfDay.h"
#include "stars/StarField.h"
#include "stars/StarFieldRig.h"
#include "ui/Display.h"
#include "ui/EventLoop.h"
#include "ui/Scene.h"
#include "ui/TimerQueue.h"
#include "ui/Trace.h"

namespace zen::testing {
namespace {

// The generator's draws, the clears and the points, in the order they happen.
class EventTrace final : public Trace {
 public:
  struct Event {
    char kind;  // 'r'andom draw, 'c'lear, 'p'oint
    float a, b;
    int width;
    std::uint32_t colour;
    bool operator==(const Event&) const = default;
  };
  void Random(float value) override { events.push_back(Event{'r', value, 0, 0, 0}); }
  void Clear() override { events.push_back(Event{'c', 0, 0, 0, 0}); }
  void Point(float x, float y, int width, std::uint32_t colour) override {
    events.push_back(Event{'p', x, y, width, colour});
  }
  std::vector<Event> events;
};

// One side of the comparison: a display over the headless backend, with its own trace,
// generator and time of day.
struct Side {
  Side(int width_pixels, int height_pixels)
      : backend(width_pixels, height_pixels),
        display(backend, loop, scene, trace,
                WindowGeometry{0, 0, static_cast<float>(width_pixels) * 15,
                               static_cast<float>(height_pixels) * 15}) {}
  HeadlessBackend backend;
  TimerQueue timers{backend};
  Scene scene;
  EventTrace trace;
  EventLoop loop{backend, timers, scene, trace};
  Display display;
  RandomGenerator random{trace};
  SetTimeOfDay time_of_day;
};

struct Screen {
  std::string what;
  int width_pixels, height_pixels;
  // The window's size in twips when it is not the screen's.
  std::optional<float> window_width, window_height;
  friend void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.what; }
};

const Screen kScreens[] = {
    {"1024x768", 1024, 768, {}, {}},
    {"800x600", 800, 600, {}, {}},
    {"1920x1080", 1920, 1080, {}, {}},
    {"one pixel", 1, 1, {}, {}},
    // 19995 twips wide: a star at depth -19995 divides by 0.
    {"1333 wide", 1333, 1000, {}, {}},
    {"a window of half twips", 1366, 768, 20490.5f, 11519.75f},
    {"a window larger than the screen", 800, 600, 40000.0f, 30000.0f},
    // The ratios' numerators leave 32 bits.
    {"1.5e9 twips wide", 100000000, 1000, {}, {}},
    // The divisor and the base no longer fit 32 bits.
    {"3e9 twips square", 200000000, 200000000, {}, {}},
    {"a window of negative size", 800, 600, -1e10f, -3e9f},
};

class StarTickSamenessTest : public ::testing::TestWithParam<Screen> {
 protected:
  StarTickSamenessTest()
      : now(GetParam().width_pixels, GetParam().height_pixels),
        before(GetParam().width_pixels, GetParam().height_pixels),
        field(now.display, now.random, now.time_of_day),
        reference(before.display, before.random, before.time_of_day) {
    for (Side* side : {&now, &before}) {
      if (GetParam().window_width) side->display.SetWidth(*GetParam().window_width);
      if (GetParam().window_height) side->display.SetHeight(*GetParam().window_height);
    }
  }

  void SetStar(int i, std::int32_t x, std::int32_t y, std::int32_t z) {
    field.StarX[i] = reference.StarX[i] = x;
    field.StarY[i] = reference.StarY[i] = y;
    field.StarZ[i] = reference.StarZ[i] = z;
  }

  void Tick(float seconds) {
    now.time_of_day.seconds = before.time_of_day.seconds = seconds;
    const std::uint64_t now_generation = now.scene.generation;
    const std::uint64_t before_generation = before.scene.generation;
    field.Tick();
    reference.Tick();
    EXPECT_EQ(now.scene.generation != now_generation,
              before.scene.generation != before_generation);
  }

  // Everything either side keeps or has done since the last look, where reads where it is;
  // the traces start afresh.
  template <typename Where>
  void ExpectSame(const Where& where) {
    ASSERT_EQ(Difference(), "") << where();
    now.trace.events.clear();
    before.trace.events.clear();
  }

  // The first thing that differs, or nothing.
  std::string Difference() const {
    const ReferenceStars& r = reference;
    const Projection expected{r.ProjDivisor, r.ProjOffsetX, r.ProjRatioX, r.ProjShiftX,
                              r.ProjBaseZ,   r.ProjOffsetZ, r.ProjRatioZ, r.ProjShiftZ};
    if (Projection::Of(field) != expected) {
      std::ostringstream text;
      text << "working values " << Projection::Of(field) << " against " << expected;
      return text.str();
    }
    if (field.StarIndex != r.StarIndex) return "StarIndex";
    if (field.StarX != r.StarX) return "StarX";
    if (field.StarY != r.StarY) return "StarY";
    if (field.StarZ != r.StarZ) return "StarZ";
    if (now.display.PointWidth() != before.display.PointWidth()) return "the point width";
    if (now.trace.events != before.trace.events) {
      std::size_t i = 0;
      while (i < now.trace.events.size() && i < before.trace.events.size() &&
             now.trace.events[i] == before.trace.events[i]) {
        ++i;
      }
      return "the trace from event " + std::to_string(i) + " of " +
             std::to_string(now.trace.events.size()) + " against " +
             std::to_string(before.trace.events.size());
    }
    const auto& points = now.backend.Points();
    const auto& expected_points = before.backend.Points();
    if (points.size() != expected_points.size()) return "the number of points on the surface";
    for (std::size_t i = 0; i < points.size(); ++i) {
      const DrawnPoint& p = points[i];
      const DrawnPoint& e = expected_points[i];
      if (p.x != e.x || p.y != e.y || p.width != e.width || p.colour != e.colour) {
        return "point " + std::to_string(i) + " on the surface";
      }
    }
    return "";
  }

  Side now;
  Side before;
  StarField field;
  ReferenceStars reference;
};

TEST_P(StarTickSamenessTest, ManyTicksFromTheOpeningField) {
  field.FillStars();
  for (int i = 1; i <= StarField::kStarCount; ++i) {
    SetStar(i, field.StarX[i], field.StarY[i], field.StarZ[i]);
  }
  // A star kept at -19999, one re-entered from -20000, and one that reaches minus the screen's
  // width, where the divisor is 0 on a narrow screen.
  SetStar(1, 0, -17999, 200000);
  SetStar(2, 200000, -18000, 0);
  const std::int64_t screen_width = std::int64_t{GetParam().width_pixels} * 15;
  SetStar(3, 150000, static_cast<std::int32_t>(screen_width <= 19999 ? 40000 - screen_width : 40000),
          30000);
  now.trace.events.clear();
  float seconds = 43200.0f;
  for (int tick = 0; tick < 2500; ++tick) {
    seconds += 0.01f;
    Tick(seconds);
    ExpectSame([&] { return "tick " + std::to_string(tick); });
  }
}

// Every depth a star can be drawn at, 300 of them a tick, each from its own seeds.
TEST_P(StarTickSamenessTest, EveryDepthAStarIsDrawnAt) {
  std::int32_t depth = -19999;
  for (int tick = 0; depth <= 350000; ++tick) {
    for (int i = 1; i <= StarField::kStarCount; ++i, ++depth) {
      SetStar(i, static_cast<std::int32_t>(std::int64_t{depth} * 7919 % 200001),
              std::min(depth, 350000) + 2000,
              static_cast<std::int32_t>(std::int64_t{depth} * 104729 % 200001));
    }
    Tick(100.0f + static_cast<float>(tick));
    ExpectSame([&] { return "depths up to " + std::to_string(depth); });
  }
}

// XYZ called on its own with seeds and depths far outside the tick's, at the current point
// width, and at the halves of both kinds of ratio.
TEST_P(StarTickSamenessTest, ProjectionOfAnyStar) {
  std::mt19937 generator(20261225);
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  std::uniform_int_distribution<std::int32_t> seed(-100000, 100000);
  std::uniform_int_distribution<std::int32_t> game_depth(-19999, 350000);
  const auto project = [&](std::int32_t x, std::int32_t y, std::int32_t z) {
    const Colour colour = static_cast<Colour>(any(generator)) & 0xFFFFFFu;
    field.XYZ(x, y, z, colour);
    reference.XYZ(x, y, z, colour);
    ExpectSame([&] {
      return "x " + std::to_string(x) + ", y " + std::to_string(y) + ", z " + std::to_string(z);
    });
  };
  for (int call = 0; call < 3000; ++call) {
    if (call % 100 == 0) {
      const int width = call / 100 % 5 + 1;
      now.display.SetPointWidth(width);
      before.display.SetPointWidth(width);
    }
    switch (call % 3) {
      case 0:
        project(seed(generator), game_depth(generator), seed(generator));
        break;
      case 1:
        project(any(generator), any(generator), any(generator));
        break;
      default:
        project(seed(generator), any(generator) / 1000, any(generator) / 10);
        break;
    }
  }
  // Halves: the divisor set to 20000 (small numerators) and to the screen's width at depth 0.
  const double half_width = static_cast<double>(now.display.InnerWidth()) / 2;
  const double half_height = static_cast<double>(now.display.InnerHeight()) / 2;
  const std::int64_t to_20000 = 20000 - static_cast<std::int64_t>(now.display.ScreenWidth());
  const auto project_offset = [&](double offset, std::int64_t y) {
    const double x = half_width - offset;
    const double z = half_height - offset;
    if (x >= kMin && x <= kMax && z >= kMin && z <= kMax && y >= -19999 && y <= kMax) {
      project(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
              static_cast<std::int32_t>(z));
    }
  };
  for (std::int64_t offset = -4001; offset <= 4001; offset += 2) {
    project_offset(static_cast<double>(offset), to_20000);
  }
  const double screen_width = now.display.ScreenWidth();
  for (std::int64_t odd = -41; odd <= 41; odd += 2) {
    // offset * 10000 / screen width = odd halves.
    project_offset(static_cast<double>(odd) * screen_width / 20000, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, StarTickSamenessTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                           std::string name;
                           for (const char c : screen.param.what) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace zen::testing
