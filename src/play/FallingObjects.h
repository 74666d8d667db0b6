// The four falling objects, each driven by its own timer: fall, re-enter at the top once out of
// view, and test for contact with the ship.
#pragma once

namespace zen {

class DisplayServices;
class PictureBox;
class RandomGenerator;
class Scoring;

class FallingObjects {
 public:
  FallingObjects(PictureBox& bomb, PictureBox& fuel, PictureBox& asteroid, PictureBox& comet,
                 const PictureBox& ship, const DisplayServices& window, RandomGenerator& random,
                 Scoring& scoring);

  void Timer2Tick();  // bomb
  void Timer3Tick();  // fuel barrel
  void Timer4Tick();  // asteroid
  void Timer5Tick();  // comet

 private:
  PictureBox& bomb_;
  PictureBox& fuel_;
  PictureBox& asteroid_;
  PictureBox& comet_;
  const PictureBox& ship_;
  const DisplayServices& window_;
  RandomGenerator& random_;
  Scoring& scoring_;
};

}  // namespace zen
