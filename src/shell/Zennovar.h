// The game's one window and everything it owns for the whole run: its picture boxes and labels
// in their created state, its six timers, its three media channels, the star field, the falling
// objects and the counters. Its handlers are bound to the window's events; elements keep their
// game names (gg, Label4, Timer2, MMControl3).
#pragma once

#include "common/RandomGenerator.h"
#include "play/FallingObjects.h"
#include "play/Scoring.h"
#include "sound/SoundChannels.h"
#include "stars/StarField.h"
#include "ui/ElementListener.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Timer.h"
#include "ui/WindowGeometry.h"

namespace zen {

class Clock;
class DisplayServices;
class FileLookup;
class MediaDevice;
class TimeOfDay;
class TimerQueue;
class Trace;
struct Scene;

class Zennovar final : private ElementListener {
 public:
  static constexpr float kKeyStepTwips = 1000.0f;
  static constexpr const char* kQuestion = "Нажмите ОК как будете готовы.";

  // The least screen that shows the intro whole: the title picture and the instructions where
  // they are created and, below them, the ship, which Load stands on the screen's bottom edge
  // (on a lower screen the picture, in front, hides it). Its width and height, in twips.
  static WindowGeometry IntroScreen();

  Zennovar(DisplayServices& display, TimerQueue& timers, Scene& scene, MediaDevice& media,
           const FileLookup& files, const Clock& clock, const TimeOfDay& time_of_day, Trace& trace);

  // Handlers bound to the window's events.
  void Load();
  void KeyDown(int key_code, bool shift);
  void MouseMove(float x, float y);
  void Timer6Tick();
  void MediaNotify(int channel_number, int code);

  void StartGame();

  // Stops and closes every channel, at EndProgram.
  void StopAllMedia();

  bool IntroArmed() const { return intro_armed_; }

 private:
  void Moved(const PictureBox& box) override;
  void VisibleChanged(const Element& element) override;
  void TextChanged(const Label& label) override;
  void EnabledChanged(const Timer& timer) override;

  DisplayServices& display_;
  Scene& scene_;
  Trace& trace_;

 public:
  // Front to back, as they are stacked.
  PictureBox Logo, asteroid, comet, fuel, bomb, gg;
  Label Label6, Label4, Label3, Label2, Label1;
  Timer Timer1, Timer2, Timer3, Timer4, Timer5, Timer6;
  RandomGenerator Random;
  SoundChannels Sounds;
  StarField Stars;
  Scoring Score;
  FallingObjects Falling;

 private:
  bool intro_armed_ = false;
};

}  // namespace zen
