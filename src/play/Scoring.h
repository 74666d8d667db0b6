// The lives and fuel counters, held only as the texts of Label1 and Label4, and the three
// procedures that change them and decide the game's endings.
#pragma once

namespace zen {

class DisplayServices;
class Label;
class SoundChannels;

class Scoring {
 public:
  Scoring(Label& lives, Label& fuel, DisplayServices& display, SoundChannels& sounds);

  void LoseLife();
  void CollectFuel();
  void LoseFuel();

 private:
  Label& lives_;
  Label& fuel_;
  DisplayServices& display_;
  SoundChannels& sounds_;
};

}  // namespace zen
