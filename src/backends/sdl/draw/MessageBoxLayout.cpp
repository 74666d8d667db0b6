/*
 * Turns the measured text and title sizes into the rectangles of one message box, by plain
 * arithmetic with no drawing. The text is measured first, broken at MaxTextWidth and capped at
 * WidestText, and Compute then places every part from the frame inwards. HitTest and MovedBy work
 * on the finished rectangles.
 */
#include "backends/sdl/draw/MessageBoxLayout.h"

#include <algorithm>

namespace zen::sdl {

int MessageBoxLayout::MaxTextWidth(int screen_width) {
  return std::max(static_cast<int>(screen_width * kMaxTextShare), kButtonWidth);
}

int MessageBoxLayout::WidestText(int screen_width) {
  // On a screen 1000 wide this gives 970, against 600 from MaxTextWidth; a box with 970 of text is
  // exactly 1000 wide.
  return std::max(screen_width - 2 * (kPadding + kEdge), MaxTextWidth(screen_width));
}

MessageBoxLayout MessageBoxLayout::Compute(int screen_width, int screen_height, int text_width,
                                           int text_height, int title_width, int stack_index) {
  const int inner_width =
      std::max({text_width, kButtonWidth, title_width + kCloseWidth + 2 * kPadding});
  // A text of 200 and a title of 60 give an inner width of max(200, 75, 100) = 200 and a box 230
  // wide.
  const int width = inner_width + 2 * kPadding + 2 * kEdge;
  const int height = kEdge + kTitleBarHeight + kPadding + text_height + kPadding + kButtonHeight +
                     kPadding + kEdge;
  // Index 3 shifts the box by 48 pixels; index 8 wraps round to 0.
  const int offset = kStackOffset * (stack_index % kStackSteps);
  // The limit at 0 comes last, so a box larger than the screen keeps its left edge visible and
  // runs over on the right.
  const int left = std::max(std::min((screen_width - width) / 2 + offset, screen_width - width), 0);
  const int top =
      std::max(std::min((screen_height - height) / 2 + offset, screen_height - height), 0);

  MessageBoxLayout layout{};
  layout.frame = SDL_Rect{left, top, width, height};
  layout.title_bar = SDL_Rect{left + kEdge, top + kEdge, width - 2 * kEdge, kTitleBarHeight};
  layout.close_button = SDL_Rect{layout.title_bar.x + layout.title_bar.w - 2 - kCloseWidth,
                                 layout.title_bar.y + (kTitleBarHeight - kCloseHeight) / 2,
                                 kCloseWidth, kCloseHeight};
  const int body_top = layout.title_bar.y + kTitleBarHeight + kPadding;
  layout.text = SDL_Rect{left + (width - text_width) / 2, body_top, text_width, text_height};
  layout.ok_button = SDL_Rect{left + (width - kButtonWidth) / 2, body_top + text_height + kPadding,
                              kButtonWidth, kButtonHeight};
  return layout;
}

MessageBoxLayout::Hit MessageBoxLayout::HitTest(int x, int y) const {
  const SDL_Point point{x, y};
  if (SDL_PointInRect(&point, &ok_button)) return Hit::kOk;
  if (SDL_PointInRect(&point, &close_button)) return Hit::kClose;
  return Hit::kNone;
}

MessageBoxLayout MessageBoxLayout::MovedBy(int dx, int dy) const {
  MessageBoxLayout moved = *this;
  for (SDL_Rect* part : {&moved.frame, &moved.title_bar, &moved.close_button, &moved.text,
                         &moved.ok_button}) {
    part->x += dx;
    part->y += dy;
  }
  return moved;
}

bool MessageBoxLayout::operator==(const MessageBoxLayout& other) const {
  // SdlCompositor compares layouts moved to the corner to tell whether a message's cached picture
  // still fits.
  return SDL_RectEquals(&frame, &other.frame) && SDL_RectEquals(&title_bar, &other.title_bar) &&
         SDL_RectEquals(&close_button, &other.close_button) &&
         SDL_RectEquals(&text, &other.text) && SDL_RectEquals(&ok_button, &other.ok_button);
}

}  // namespace zen::sdl
