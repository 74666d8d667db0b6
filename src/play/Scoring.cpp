#include "play/Scoring.h"

namespace zen {

Scoring::Scoring(Label& lives, Label& fuel, DisplayServices& display, SoundChannels& sounds)
    : lives_(lives), fuel_(fuel), display_(display), sounds_(sounds) {}

void Scoring::LoseLife() {}
void Scoring::CollectFuel() {}
void Scoring::LoseFuel() {}

}  // namespace zen
