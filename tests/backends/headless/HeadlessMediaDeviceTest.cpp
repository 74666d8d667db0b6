#include <gtest/gtest.h>

#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessMediaDevice.h"
#include "support/GameHarness.h"

namespace zen {
namespace {

// The simulated device on its own: channel 3 plays a 500 ms file; the test advances the virtual
// clock by pumping and records each notification with the position and length it saw.
struct HeadlessMedia : ::testing::Test {
  HeadlessBackend backend{1024, 768};
  testing::NamedFiles files{{"zennova1.dat", "zennovar.dat"}};
  HeadlessMediaDevice device{backend, files};

  struct Seen : InputSink {
    HeadlessMediaDevice* device;
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> notes;  // t, pos, len
    const Clock* clock;
    void KeyDown(int, bool) override {}
    void MouseMove(float, float) override {}
    void DismissTopMessage() override {}
    void CloseRequested() override {}
    void MediaNotify(int channel, int) override {
      notes.emplace_back(clock->NowMs(), device->Position(channel), device->Length(channel));
    }
  } seen;

  void SetUp() override {
    seen.device = &device;
    seen.clock = &backend;
  }
  // Lets virtual time run to at_ms, delivering what falls due.
  void RunTo(std::int64_t at_ms) {
    backend.At(at_ms, [](InputSink&) {});
    while (backend.NowMs() < at_ms) backend.Pump(seen, at_ms);
    backend.Pump(seen, at_ms);
  }
};

TEST_F(HeadlessMedia, OpensOnlyAPresentFileAndOnlyFromNotOpen) {
  device.Open(3, DeviceType::kWaveAudio, "zennova2.dat");
  EXPECT_EQ(device.Mode(3), mode::kNotOpen);
  device.Open(3, DeviceType::kWaveAudio, "zennova1.dat");
  EXPECT_EQ(device.Mode(3), mode::kStopped);
  EXPECT_EQ(device.Length(3), HeadlessMediaDevice::kDefaultEffectMs);
  device.Open(1, DeviceType::kSequencer, "zennovar.dat");
  EXPECT_EQ(device.Length(1), HeadlessMediaDevice::kDefaultMusicMs);
}

TEST_F(HeadlessMedia, APlayEndsOnceWithThePositionAtTheLength) {
  device.Open(3, DeviceType::kWaveAudio, "zennova1.dat");
  device.Play(3);
  EXPECT_EQ(device.Mode(3), mode::kPlaying);
  RunTo(200);
  EXPECT_EQ(device.Position(3), 200);
  RunTo(2000);
  ASSERT_EQ(seen.notes.size(), 1u);
  EXPECT_EQ(seen.notes[0], std::make_tuple(500, 500, 500));
  EXPECT_EQ(device.Mode(3), mode::kStopped);
}

TEST_F(HeadlessMedia, PlayWhilePlayingStartsAgainAndTheEarlierEndNeverComes) {
  device.Open(3, DeviceType::kWaveAudio, "zennova1.dat");
  device.Play(3);
  RunTo(300);
  device.Play(3);
  EXPECT_EQ(device.Position(3), 0);
  RunTo(2000);
  ASSERT_EQ(seen.notes.size(), 1u);
  EXPECT_EQ(std::get<0>(seen.notes[0]), 800);
}

TEST_F(HeadlessMedia, PlayAfterTheEndStartsAtTheBeginningAndFromSetsTheStart) {
  device.Open(3, DeviceType::kWaveAudio, "zennova1.dat");
  device.Play(3);
  RunTo(600);
  device.Play(3);  // stopped at its end, no start point
  EXPECT_EQ(device.Position(3), 0);
  RunTo(700);
  device.Stop(3);
  EXPECT_EQ(device.Position(3), 100);
  device.SetFrom(3, 400);
  device.Play(3);
  RunTo(2000);
  ASSERT_EQ(seen.notes.size(), 2u);
  EXPECT_EQ(std::get<0>(seen.notes[1]), 800);  // 100 ms left from 400
}

TEST_F(HeadlessMedia, PauseHoldsThePlaceAndPauseAgainResumes) {
  device.Open(3, DeviceType::kWaveAudio, "zennova1.dat");
  device.Play(3);
  RunTo(100);
  device.Pause(3);
  EXPECT_EQ(device.Mode(3), mode::kPaused);
  RunTo(1000);
  EXPECT_EQ(device.Position(3), 100);
  EXPECT_TRUE(seen.notes.empty());
  device.Pause(3);
  EXPECT_EQ(device.Mode(3), mode::kPlaying);
  RunTo(3000);
  ASSERT_EQ(seen.notes.size(), 1u);
  EXPECT_EQ(std::get<0>(seen.notes[0]), 1400);
}

TEST_F(HeadlessMedia, CloseLeavesItNotOpenWithNoEndToCome) {
  device.Open(3, DeviceType::kWaveAudio, "zennova1.dat");
  device.Play(3);
  device.Close(3);
  EXPECT_EQ(device.Mode(3), mode::kNotOpen);
  RunTo(2000);
  EXPECT_TRUE(seen.notes.empty());
}

}  // namespace
}  // namespace zen
