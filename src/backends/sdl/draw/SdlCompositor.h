// Composes one frame onto a renderer's target: the drawing surface, then the labels and the
// picture boxes back to front (every box in front of every label), then the open message boxes
// bottom to top; while the window loads, only the window's background colour under the message
// boxes. Boxes and labels are opaque; a hidden element is not drawn. Pictures are
// decoded once; a label's text, a message's text and title are rendered again only when they
// change. Texts are broken into lines at spaces by the game's own rule, each line rendered
// unwrapped and cut at the edges of its box. The game's backend and the pictures of a frame
// share this, so both show the same. A frame may also be drawn over the last one, only where
// something changed: the last frame's points and the elements that moved, changed or went give
// way to the surface's base, the new points are drawn (but those wholly under an element), then
// every element again where any of that happened;
// what changed is handed back as rectangles, for the window to send only those.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backends/sdl/base/CHandle.h"
#include "backends/sdl/draw/DamageGrid.h"
#include "backends/sdl/draw/MessageBoxLayout.h"
#include "backends/sdl/draw/SdlFonts.h"
#include "ui/PictureBox.h"

namespace zen {
class Label;
struct Scene;
struct MessageBox;
}  // namespace zen

namespace zen::sdl {

// Decodes an embedded picture (JPEG, PNG or BMP); what names it in the error thrown on failure.
SurfaceHandle DecodePicture(std::span<const unsigned char> bytes, const char* what);

class DrawingSurface;

class SdlCompositor {
 public:
  // Decodes the embedded pictures; throws SdlError when one cannot be made.
  explicit SdlCompositor(SDL_Renderer* renderer);
  ~SdlCompositor();
  SdlCompositor(const SdlCompositor&) = delete;
  SdlCompositor& operator=(const SdlCompositor&) = delete;

  // Draws the frame onto target (null: the window), screen_* being the screen's pixel size.
  void Compose(const Scene& scene, const DrawingSurface& surface, SDL_Texture* target,
               int screen_width, int screen_height);
  // The same frame, drawn over the one this last drew with ComposeChanges onto the same target,
  // which must still hold it (Forget when it may not): only what changed is drawn again. The
  // first frame, one after Forget, a new base or a baked surface are drawn whole. Gives the
  // parts of the screen that may differ from the last frame. pixels, when given, are the
  // target's own (the software renderer's window surface), where the points are written
  // straight.
  const std::vector<SDL_Rect>& ComposeChanges(const Scene& scene, const DrawingSurface& surface,
                                              SDL_Texture* target, int screen_width,
                                              int screen_height,
                                              SDL_Surface* pixels = nullptr);
  // The target no longer holds the last frame (exposed, resized, drawn by another path).
  void Forget() { last_.reset(); }

  // What a click at (x, y) hits on the top message box as last composed.
  MessageBoxLayout::Hit HitTopMessage(int x, int y) const;
  // Whether (x, y) lies on any message box as last composed.
  bool OverMessage(int x, int y) const;

 private:
  struct Text {
    TextureHandle texture;  // null when there is no text or no font
    int width = 0;
    int height = 0;
  };
  // A text broken into lines, each rendered on its own, line_skip pixels apart.
  struct TextLines {
    std::vector<Text> lines;
    int line_skip = 0;
    int width = 0;  // of the widest line
    int Height() const { return static_cast<int>(lines.size()) * line_skip; }
  };
  struct LabelText {
    bool made = false;
    std::string source;
    int width = 0;
    TextLines lines;
    // The whole label as last drawn, at its corner, with the look it was drawn with; made
    // when first copied, and out of date once the lines are rendered again.
    Text picture;
    std::array<std::uint32_t, 4> picture_look{};
    bool picture_current = false;
  };
  struct MessageTexts {
    bool made = false;
    TextLines text;
    Text title;
    // The whole box as last drawn, at its corner, and the layout it was drawn with there;
    // made when first copied.
    Text picture;
    MessageBoxLayout picture_layout{};
  };
  // What one visible element looked like where it was drawn; equal ones draw the same pixels.
  struct Drawn {
    std::uintptr_t key;  // the element's address, or the message's id
    SDL_Rect rect;
    std::array<std::uint32_t, 4> look;
    std::string text;
    bool operator==(const Drawn& other) const;
  };
  struct LastFrame {
    SDL_Texture* target;
    Colour base;
    int width;
    int height;
  };

  // One line, unwrapped; no texture for an empty text.
  Text RenderText(TTF_Font* font, const std::string& utf8, Colour colour);
  TextLines RenderLines(TTF_Font* font, const std::string& utf8, Colour colour, int width);
  void DrawBox(const PictureBox& box);
  // At its place, or within rect.
  void DrawLabel(const Label& label);
  void DrawLabel(const Label& label, const SDL_Rect& rect);
  // The same pixels copied from the label's picture, drawn once (cut to clip_ as any copy).
  void CopyLabel(const Label& label);
  // The label's cache, its lines rendered again if its text or width changed.
  LabelText& LabelLines(const Label& label, int width);
  // A new opaque texture of that size for picture, to draw into; what names it in the error.
  void MakePicture(Text& picture, int width, int height, const char* what);
  // Draws into picture's texture, whole, then goes back to the target drawn on before.
  void DrawInto(const Text& picture, const std::function<void()>& draw);
  // Given each visible element's place in drawing order and what draws it; it may draw it any
  // number of times (under clip rectangles of its own) or not at all.
  using DrawEach = std::function<void(std::size_t, const std::function<void()>&)>;
  // Labels, boxes and message boxes, back to front, over what the target holds; with each,
  // as it decides.
  void DrawElements(const Scene& scene, int screen_width, int screen_height,
                    const DrawEach& each = {});
  // The visible elements in drawing order, as Drawn.
  void Describe(const Scene& scene, int screen_width, int screen_height, std::vector<Drawn>& out);
  MessageBoxLayout LayoutMessage(const MessageBox& message, int stack_index, int screen_width,
                                 int screen_height);
  void DrawMessage(const MessageBox& message, const MessageBoxLayout& layout);
  // The same pixels copied from the box's picture, drawn once (cut to clip_ as any copy).
  void CopyMessage(const MessageBox& message, const MessageBoxLayout& layout);
  // A raised face with its bevel; inner_light, when given, a second ring inside the first.
  void DrawRaised(const SDL_Rect& rect, Colour outer_light,
                  std::optional<Colour> inner_light = std::nullopt);
  void Fill(const SDL_Rect& rect, Colour colour);
  // Draws text with its top left at (left, top), only where it lies within clip.
  void Copy(const Text& text, int left, int top, const SDL_Rect& clip);
  // Draws the lines from the top of area down, each left-aligned or centred in it, cut at its
  // edges.
  void CopyLines(const TextLines& text, const SDL_Rect& area, bool centred);

  SDL_Renderer* renderer_;
  SdlFonts fonts_;
  std::map<Picture, Text> pictures_;
  std::map<const Label*, LabelText> labels_;
  std::map<int, MessageTexts> messages_;  // by message id
  Text ok_label_;
  std::optional<MessageBoxLayout> top_message_;
  std::vector<SDL_Rect> message_frames_;
  // The last frame drawn by ComposeChanges: where, on what base, its points' rows and bounds,
  // its elements.
  std::optional<LastFrame> last_;
  std::vector<SDL_Rect> last_rows_;
  std::vector<SDL_Rect> last_bounds_;
  std::vector<Drawn> last_drawn_;
  std::vector<Drawn> drawn_;
  std::vector<SDL_Rect> bounds_;
  std::optional<DamageGrid> damage_;  // what differs from the last frame
  std::optional<DamageGrid> overdrawn_;  // what was drawn again in this one
  std::vector<SDL_Rect> clips_;
  std::vector<bool> shown_;  // by point: not wholly under an element
  // While set, Fill and Copy draw only within it.
  std::optional<SDL_Rect> clip_;
  // While set, labels and message boxes are copied from their pictures rather than drawn.
  bool copy_pictures_ = false;
  static constexpr std::uint32_t kMessageLook = 3;  // Drawn::look[0] of a message box
  // An element drawn again in more parts than this is drawn once over their union.
  static constexpr std::size_t kMostClippedDraws = 4;
};

}  // namespace zen::sdl
