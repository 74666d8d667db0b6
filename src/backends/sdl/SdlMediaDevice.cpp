/*
 * Supplies a media device that takes commands without acting on them and answers queries with
 * constants, so nothing is played.
 */
#include "backends/sdl/SdlMediaDevice.h"

namespace zen::sdl {

namespace {

// Until the mixer lands: every channel stays not open.
class SilentMediaDevice final : public MediaDevice {
 public:
  // Reports no failure; a caller can tell from Mode() that nothing was opened.
  void Open(int, DeviceType, const std::string&) override {}
  void Play(int) override {}
  void Pause(int) override {}
  void Stop(int) override {}
  void Close(int) override {}
  int Mode(int) const override { return mode::kNotOpen; }
  std::int64_t Position(int) const override { return 0; }
  std::int64_t Length(int) const override { return 0; }
  void SetFrom(int, std::int64_t) override {}
};

}  // namespace

std::unique_ptr<MediaDevice> CreateSdlMediaDevice() { return std::make_unique<SilentMediaDevice>(); }

}  // namespace zen::sdl
