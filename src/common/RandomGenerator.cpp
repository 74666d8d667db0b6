#include "common/RandomGenerator.h"

#include "ui/NumberChars.h"
#include "ui/Trace.h"

namespace zen {

namespace {
constexpr std::uint32_t kMask24 = 0xFFFFFFu;
constexpr std::uint32_t kMultiplier = 1140671485u;
constexpr std::uint32_t kIncrement = 12820163u;
}  // namespace

RandomGenerator::RandomGenerator(Trace& trace) : trace_(trace) {}

float RandomGenerator::Next() {
  // A 24-bit linear congruential step: its value divided by 2^24 is exact in single precision
  // and can never reach 1.
  state_ = (state_ * kMultiplier + kIncrement) & kMask24;
  const float value = static_cast<float>(state_) / 16777216.0f;
  trace_.Random(value);
  return value;
}

void RandomGenerator::Reseed(float seed) {
  const std::uint32_t bits = FloatBits(seed);
  // Fold all 32 bits into the 24-bit state so that nearby times of day give different runs.
  state_ = ((bits ^ (bits >> 8)) * 2654435761u >> 8) & kMask24;
}

}  // namespace zen
