/*
 * Builds the game's window from constant layouts, joins its parts together and steers it from
 * intro to play. Load sizes the window to the screen, places the ship, fills the stars and starts
 * the music; the second tick of Timer6 then asks the player and StartGame swaps the intro timer
 * for the five game timers. Keys and the pointer move the ship directly, in either phase. The
 * elements report their changes back through the private listener overrides, which trace each one
 * and, for anything drawn, touch the shared scene.
 */
#include "shell/Zennovar.h"

#include <algorithm>

#include "common/GameWindow.h"
#include "ui/DisplayServices.h"
#include "ui/KeyCode.h"
#include "ui/Scene.h"
#include "ui/Trace.h"

namespace zen {

namespace {

using SC = SystemColour;

// clang-format off

constexpr PictureBoxSpec kLogo{"Logo", {8280, 5880, 8175, 5775}, SC::kMenuText, Picture::kLogo};
constexpr PictureBoxSpec kAsteroid{"asteroid", {14640, 2880, 2415, 1455}, SC::kButtonText,
                                   Picture::kAsteroid};
constexpr PictureBoxSpec kComet{"comet", {10080, 240, 1335, 4335}, SC::kMenuText, Picture::kComet};
constexpr PictureBoxSpec kFuel{"fuel", {12240, 1920, 855, 1215}, SC::kMenuText, Picture::kFuel};
constexpr PictureBoxSpec kBomb{"bomb", {8160, 1200, 975, 2535}, SC::kMenuText, Picture::kBomb};
// Only the size lasts: Load replaces this left and top once the window's size is known.
constexpr PictureBoxSpec kShip{"gg", {3720, 2400, 2295, 1815}, SC::kDesktop, Picture::kShip};

// The text quotes 30 barrels and 10 lives, which Scoring holds separately as kFuelForALife and
// kLivesToWin, so a change to either must be made in both places.
constexpr LabelSpec kLabel6{
    "Label6", {8760, 4800, 7095, 615}, SC::kMenuText, SC::kInactiveBorder, FontFace::kArial8, true,
    "Собирайте бочки с топливом и уворачивайтесь от всего остального. За каждые 30 бочек вы "
    "получаете жизнь, после чего количество топлива резко падает, не забудьте скорее его "
    "пополнить. Цель игры - набрать 10 жизней. Удачи!"};
// This text is the fuel counter itself, so it must stay a number. From 3, the fourth net loss
// gives -1 and ends the game, as LoseFuel tests for below 0.
constexpr LabelSpec kLabel4{"Label4", {3720, 120, 255, 255}, SC::kButtonText, SC::kInactiveBorder,
                            FontFace::kSansSerif12, false, "3"};
constexpr LabelSpec kLabel3{"Label3", {1920, 120, 2055, 255}, SC::kButtonText,
                            SC::kInactiveBorder, FontFace::kSansSerif12, false, "Запас топлива:"};
constexpr LabelSpec kLabel2{"Label2", {360, 120, 975, 255}, SC::kWindowText, SC::kInactiveBorder,
                            FontFace::kSansSerif12, false, "Жизней:"};
// The lives counter, also read back as a number: from 3, the third hit without a gain reaches 0
// and ends the game.
constexpr LabelSpec kLabel1{"Label1", {1440, 120, 255, 255}, SC::kButtonText, SC::kInactiveBorder,
                            FontFace::kSansSerif12, false, "3"};
// clang-format on

}  // namespace

WindowGeometry Zennovar::IntroScreen() {
  const ElementBox& logo = kLogo.box;
  const ElementBox& text = kLabel6.box;
  // Width is max(16455, 15855) = 16455 twips; height is max(11655, 5415) + 1815 = 13470, or 1097
  // by 898 pixels at 15 twips each.
  return WindowGeometry{
      0, 0, std::max(logo.left + logo.width, text.left + text.width),
      std::max(logo.top + logo.height, text.top + text.height) + kShip.box.height};
}

// Members initialise in the header's declaration order: the references used by the listener
// overrides first, then the elements, then the parts that refer to them. Score takes Label1 as
// lives and Label4 as fuel; both are labels, so swapping them would still compile.
Zennovar::Zennovar(DisplayServices& display, TimerQueue& timers, Scene& scene, MediaDevice& media,
                   const FileLookup& files, const Clock& clock, const TimeOfDay& time_of_day,
                   Trace& trace)
    : display_(display),
      scene_(scene),
      trace_(trace),
      Logo(kLogo, *this),
      asteroid(kAsteroid, *this),
      comet(kComet, *this),
      fuel(kFuel, *this),
      bomb(kBomb, *this),
      gg(kShip, *this),
      Label6(kLabel6, *this),
      Label4(kLabel4, *this),
      Label3(kLabel3, *this),
      Label2(kLabel2, *this),
      Label1(kLabel1, *this),
      Timer1("Timer1", 10, timers, *this),
      Timer2("Timer2", 10, timers, *this),
      Timer3("Timer3", 1, timers, *this),
      Timer4("Timer4", 30, timers, *this),
      Timer5("Timer5", 40, timers, *this),
      Timer6("Timer6", 5000, timers, *this),
      Random(trace),
      Sounds(media, display, files, clock, trace),
      Stars(display, Random, time_of_day),
      Score(Label1, Label4, display, Sounds),
      Falling(bomb, fuel, asteroid, comet, gg, display, Random, Score) {
  scene_.background = SystemColourValue(SC::kMenuText);
  // The scene keeps pointers to this window's members and the timer handlers capture this, so the
  // window must stay at one address while either is in use.
  scene_.boxes = {&Logo, &asteroid, &comet, &fuel, &bomb, &gg};
  scene_.labels = {&Label6, &Label4, &Label3, &Label2, &Label1};
  scene_.Touch();

  Timer1.SetHandler([this] { Stars.Tick(); });
  Timer2.SetHandler([this] { Falling.Timer2Tick(); });
  Timer3.SetHandler([this] { Falling.Timer3Tick(); });
  Timer4.SetHandler([this] { Falling.Timer4Tick(); });
  Timer5.SetHandler([this] { Falling.Timer5Tick(); });
  Timer6.SetHandler([this] { Timer6Tick(); });
  // The intro timer is the only one that counts from the window's creation.
  Timer6.SetEnabled(true);
}

void Zennovar::Load() {
  display_.SetWidth(display_.ScreenWidth());
  display_.SetHeight(display_.ScreenHeight());
  display_.SetTop(0);
  display_.SetLeft(0);
  // The size must be set before this, as the ship is centred from it: a width of 15360 twips gives
  // 7680 - 1147.5 = 6532.5.
  gg.SetLeft(static_cast<float>(static_cast<double>(display_.Width()) / 2.0 -
                                static_cast<double>(gg.Width()) / 2.0));
  gg.SetTop(display_.Height() - gg.Height());
  Stars.FillStars();
  Sounds.StartMusic();
}

void Zennovar::Timer6Tick() {
  // The first tick only sets the flag and the second asks, so the intro lasts two full intervals
  // of Timer6.
  if (intro_armed_) {
    display_.ShowMessage(kQuestion, kApplicationTitle);
    StartGame();
  }
  intro_armed_ = true;
}

void Zennovar::StartGame() {
  Timer6.SetEnabled(false);
  Logo.SetVisible(false);
  Label6.SetVisible(false);
  Timer1.SetEnabled(true);
  Timer2.SetEnabled(true);
  Timer3.SetEnabled(true);
  Timer4.SetEnabled(true);
  Timer5.SetEnabled(true);
}

void Zennovar::KeyDown(int key_code, bool /*shift*/) {
  // Five tests of their own, as each key code matches at most one.
  if (key_code == key::kEscape) display_.EndProgram();
  // A step of 1000 twips is about 67 pixels, and no limit is applied here to where the ship may
  // go.
  if (key_code == key::kLeft) gg.SetLeft(gg.Left() - kKeyStepTwips);
  if (key_code == key::kUp) gg.SetTop(gg.Top() - kKeyStepTwips);
  if (key_code == key::kRight) gg.SetLeft(gg.Left() + kKeyStepTwips);
  if (key_code == key::kDown) gg.SetTop(gg.Top() + kKeyStepTwips);
}

void Zennovar::MouseMove(float x, float /*y*/) {
  // Centres the ship on the pointer: x = 6000 gives a left edge of 4852.5. Height changes by the
  // arrow keys alone.
  gg.SetLeft(x - gg.Width() / 2.0f);
}

void Zennovar::MediaNotify(int channel_number, int code) {
  const MediaChannel* channel = Sounds.ChannelNumber(channel_number);
  // An unknown channel number is dropped before anything is traced. For a known one the trace
  // comes first, ahead of whatever the handler goes on to do.
  if (channel == nullptr) return;
  trace_.Notify(channel->Name());
  Sounds.Notify(channel_number, code);
}

void Zennovar::StopAllMedia() {
  Sounds.StopAndCloseAll();
}

void Zennovar::Moved(const PictureBox& box) {
  trace_.Move(box.Name(), box.Left(), box.Top());
  scene_.Touch();
}

void Zennovar::VisibleChanged(const Element& element) {
  trace_.Visible(element.Name(), element.Visible());
  scene_.Touch();
}

void Zennovar::TextChanged(const Label& label) {
  trace_.Label(label.Name(), label.Text());
  scene_.Touch();
}

void Zennovar::EnabledChanged(const Timer& timer) {
  // No scene touch here, unlike the other overrides: a timer has nothing to draw.
  trace_.TimerEnabled(timer.Name(), timer.Enabled());
}

}  // namespace zen
