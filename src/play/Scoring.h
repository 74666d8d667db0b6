// The lives and fuel counters, held only as the texts of Label1 and Label4, and the three
// procedures that change them and decide the game's endings. Every test reads its label afresh,
// so a call nested inside another one's message (timers go on ticking behind a message box)
// sees what the nested calls wrote. An ending shows its message and then ends the program.
#pragma once

namespace zen {

class DisplayServices;
class Label;
class SoundChannels;

class Scoring {
 public:
  static constexpr const char* kLivesGoneMessage = "Кончились жизни, вам капец";
  static constexpr const char* kWonMessage =
      "Вы набрали 10 жизней! Это очень круто! Голова не кружится?";
  static constexpr const char* kFuelGoneMessage = "Кончилось топливо!";
  static constexpr double kLivesToWin = 10;
  static constexpr double kFuelForALife = 30;
  static constexpr const char* kFuelAfterALife = "1";

  Scoring(Label& lives, Label& fuel, DisplayServices& display, SoundChannels& sounds);

  // A bomb, asteroid or comet hit the ship.
  void LoseLife();
  // The ship caught a fuel barrel.
  void CollectFuel();
  // A fuel barrel fell past the bottom of the window.
  void LoseFuel();

 private:
  void EndWith(const char* message);

  Label& lives_;
  Label& fuel_;
  DisplayServices& display_;
  SoundChannels& sounds_;
};

}  // namespace zen
