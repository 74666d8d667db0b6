// The four falling objects, each driven by its own timer: fall, re-enter at the top once out of
// view, and test for contact with the ship. All four run one routine; what differs per object
// is a row of constants. An object has no state but its sprite: every value is read from the
// sprite (and from the ship and the window) at the step that uses it, so each step sees what
// the steps before it wrote, contacts and nested ticks included.
#pragma once

namespace zen {

class DisplayServices;
class PictureBox;
class RandomGenerator;
class Scoring;

class FallingObjects {
 public:
  // What sets one object apart from the others.
  struct Rule {
    float step_twips;
    void (Scoring::*contact)();
    // Called before the re-entry when the object has fallen out of view, or nullptr.
    void (Scoring::*fell_out)();
    // Kept clear of the right edge by the re-entry after falling out.
    double fall_out_margin_twips;
    // After falling out the object stands with its bottom edge at the top instead of its top.
    bool fall_out_above_view;
  };

  static const Rule kBomb;
  static const Rule kFuel;
  static const Rule kAsteroid;
  static const Rule kComet;

  FallingObjects(PictureBox& bomb, PictureBox& fuel, PictureBox& asteroid, PictureBox& comet,
                 const PictureBox& ship, const DisplayServices& window, RandomGenerator& random,
                 Scoring& scoring);

  void Timer2Tick();  // bomb
  void Timer3Tick();  // fuel barrel
  void Timer4Tick();  // asteroid
  void Timer5Tick();  // comet

 private:
  void Tick(PictureBox& sprite, const Rule& rule);
  bool InContactBand(const PictureBox& sprite, bool right_band) const;
  void HitContact(PictureBox& sprite, const Rule& rule);
  // A random whole-number Left from 1 to the window's width less the margin.
  float RandomLeft(double margin_twips);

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
