#include "play/Scoring.h"

#include "common/CounterText.h"
#include "common/GameWindow.h"
#include "sound/SoundChannels.h"
#include "ui/DisplayServices.h"
#include "ui/Label.h"

namespace zen {

namespace {

double Read(const Label& counter) {
  return ParseCounter(counter.Text());
}

void Add(Label& counter, double amount) {
  counter.SetText(FormatCounter(Read(counter) + amount));
}

}  // namespace

Scoring::Scoring(Label& lives, Label& fuel, DisplayServices& display, SoundChannels& sounds)
    : lives_(lives), fuel_(fuel), display_(display), sounds_(sounds) {}

void Scoring::LoseLife() {
  Add(lives_, -1);
  sounds_.PlayHit();
  // Not "equal 0": hits nested behind an open missing-sound message can take the lives past 0
  // before the first of these tests runs, and the game would then play on for ever.
  if (Read(lives_) <= 0) EndWith(kLivesGoneMessage);
}

void Scoring::CollectFuel() {
  sounds_.PlayPickup();
  Add(fuel_, 1);
  if (Read(fuel_) == kFuelForALife) {
    Add(lives_, 1);
    fuel_.SetText(kFuelAfterALife);
  }
  if (Read(lives_) == kLivesToWin) EndWith(kWonMessage);
}

void Scoring::LoseFuel() {
  Add(fuel_, -1);
  if (Read(fuel_) < 0) EndWith(kFuelGoneMessage);
}

void Scoring::EndWith(const char* message) {
  display_.ShowMessage(message, kApplicationTitle);
  display_.EndProgram();
}

}  // namespace zen
