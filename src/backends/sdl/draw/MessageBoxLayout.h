// Where the parts of one message box go on the screen: a classic desktop dialog sized to its
// text, centred on the screen (each box higher in the stack a little lower and to the right,
// always on the screen), with a title bar and its close button, the text, and one OK button
// centred below it. The same layout draws the box and decides what a click hit, so the two
// can never disagree.
#pragma once

#include <SDL.h>

namespace zen::sdl {

struct MessageBoxLayout {
  enum class Hit { kNone, kOk, kClose };

  static constexpr int kEdge = 3;  // the 3-D frame
  static constexpr int kTitleBarHeight = 18;
  static constexpr int kPadding = 12;
  static constexpr int kButtonWidth = 75;
  static constexpr int kButtonHeight = 23;
  static constexpr int kCloseWidth = 16;
  static constexpr int kCloseHeight = 14;
  static constexpr int kStackOffset = 16;
  // Boxes step down and to the right this many times, then start again at the centre, so that
  // a deep stack stays on the screen.
  static constexpr int kStackSteps = 8;
  // The widest the text may be, as a share of the screen's width.
  static constexpr double kMaxTextShare = 0.6;

  // text_* and title_*: the pixel size of the text's lines and of the title as drawn.
  static MessageBoxLayout Compute(int screen_width, int screen_height, int text_width,
                                  int text_height, int title_width, int stack_index);
  // The width lines are broken to.
  static int MaxTextWidth(int screen_width);
  // The widest a text may be drawn, a word longer than MaxTextWidth included: the box then
  // reaches the screen's edges.
  static int WidestText(int screen_width);

  Hit HitTest(int x, int y) const;
  // The same box with every part moved by (dx, dy).
  MessageBoxLayout MovedBy(int dx, int dy) const;
  bool operator==(const MessageBoxLayout& other) const;

  SDL_Rect frame;
  SDL_Rect title_bar;
  SDL_Rect close_button;
  SDL_Rect text;
  SDL_Rect ok_button;
};

}  // namespace zen::sdl
