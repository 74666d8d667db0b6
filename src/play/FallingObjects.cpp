#include "play/FallingObjects.h"

#include <cmath>

#include "common/RandomGenerator.h"
#include "play/Scoring.h"
#include "ui/DisplayServices.h"
#include "ui/PictureBox.h"

namespace zen {

namespace {
constexpr float kTopAfterReentry = 1.0f;
}  // namespace

// clang-format off
const FallingObjects::Rule FallingObjects::kBomb{300.0f, &Scoring::LoseLife, nullptr, 0.0, false};
const FallingObjects::Rule FallingObjects::kFuel{150.0f, &Scoring::CollectFuel, &Scoring::LoseFuel,
                                                 1000.0, false};
const FallingObjects::Rule FallingObjects::kAsteroid{200.0f, &Scoring::LoseLife, nullptr, 0.0,
                                                     false};
const FallingObjects::Rule FallingObjects::kComet{200.0f, &Scoring::LoseLife, nullptr, 0.0, true};
// clang-format on

FallingObjects::FallingObjects(PictureBox& bomb, PictureBox& fuel, PictureBox& asteroid,
                               PictureBox& comet, const PictureBox& ship,
                               const DisplayServices& window, RandomGenerator& random,
                               Scoring& scoring)
    : bomb_(bomb),
      fuel_(fuel),
      asteroid_(asteroid),
      comet_(comet),
      ship_(ship),
      window_(window),
      random_(random),
      scoring_(scoring) {}

void FallingObjects::Timer2Tick() {
  Tick(bomb_, kBomb);
}
void FallingObjects::Timer3Tick() {
  Tick(fuel_, kFuel);
}
void FallingObjects::Timer4Tick() {
  Tick(asteroid_, kAsteroid);
}
void FallingObjects::Timer5Tick() {
  Tick(comet_, kComet);
}

// A called procedure may end the program by throwing; nothing here may act while that unwinds,
// so the routine holds no guards or other objects with work in their destructors.
void FallingObjects::Tick(PictureBox& sprite, const Rule& rule) {
  sprite.SetTop(sprite.Top() + rule.step_twips);

  const float window_height = window_.Height();
  if (sprite.Top() >= window_height) {
    if (rule.fell_out != nullptr) (scoring_.*rule.fell_out)();
    sprite.SetTop(rule.fall_out_above_view ? kTopAfterReentry - sprite.Height() : kTopAfterReentry);
    sprite.SetLeft(RandomLeft(rule.fall_out_margin_twips));
  }

  const float bottom = sprite.Height() + sprite.Top();
  const float ship_bottom = ship_.Height() + ship_.Top();
  if (!(bottom >= ship_.Top() && ship_bottom >= bottom)) return;

  // The right band reads the object afresh: a left-band contact may have just moved it there,
  // and then it counts again although it now stands at the top.
  if (InContactBand(sprite, false)) HitContact(sprite, rule);
  if (InContactBand(sprite, true)) HitContact(sprite, rule);
}

bool FallingObjects::InContactBand(const PictureBox& sprite, bool right_band) const {
  if (right_band) {
    const float e = sprite.Left() - ship_.Left();
    return e > 0.0f && e <= ship_.Width();
  }
  const float d = ship_.Left() - sprite.Left();
  const float half_width = ship_.Width() / 2.0f;
  return d > 0.0f && d <= half_width;
}

void FallingObjects::HitContact(PictureBox& sprite, const Rule& rule) {
  (scoring_.*rule.contact)();
  sprite.SetTop(kTopAfterReentry);
  sprite.SetLeft(RandomLeft(0.0));
}

float FallingObjects::RandomLeft(double margin_twips) {
  const double r = random_.Next();
  const double width = static_cast<double>(window_.Width()) - margin_twips;
  return static_cast<float>(std::floor(width * r + 1.0));
}

}  // namespace zen
