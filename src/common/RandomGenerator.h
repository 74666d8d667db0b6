// The game's one pseudo-random generator. Draws are single-precision values in [0, 1), never 1.
// Every run starts from the same fixed state; the star tick reseeds it from the time of day.
// Each draw is reported to the trace so that a run can be replayed and compared.
#pragma once

#include <cstdint>

namespace zen {

class Trace;

class RandomGenerator {
 public:
  explicit RandomGenerator(Trace& trace);

  // The next value r, 0 <= r < 1, exactly a multiple of 2^-24.
  float Next();
  // Replaces the state by one derived from the seed's bits; equal seeds give equal sequences.
  void Reseed(float seed);

 private:
  static constexpr std::uint32_t kInitialState = 0x50000u;
  Trace& trace_;
  std::uint32_t state_ = kInitialState;
};

}  // namespace zen
