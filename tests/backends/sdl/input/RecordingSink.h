// An input sink that keeps what a backend hands it, in order, for the tests to read.
#pragma once

#include <utility>
#include <vector>

#include "ui/Backend.h"

namespace zen::sdl::testing {

struct RecordingSink final : InputSink {
  struct Key {
    int code;
    bool shift;
    bool operator==(const Key&) const = default;
  };
  void KeyDown(int key_code, bool shift) override { keys.push_back({key_code, shift}); }
  void MouseMove(float x, float y) override { moves.push_back({x, y}); }
  void DismissTopMessage() override { ++dismissed; }
  void CloseRequested() override { ++closes; }
  void MediaNotify(int channel, int code) override { media.push_back({channel, code}); }

  std::vector<Key> keys;
  std::vector<std::pair<float, float>> moves;
  int dismissed = 0;
  int closes = 0;
  std::vector<std::pair<int, int>> media;
};

}  // namespace zen::sdl::testing
