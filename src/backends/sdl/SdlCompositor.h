// Composes one frame onto a renderer's target: the drawing surface, then the labels and the
// picture boxes back to front (every box in front of every label), then the open message boxes
// bottom to top; while the window loads, only the window's background colour under the message
// boxes. Boxes and labels are opaque; a hidden element is not drawn. Pictures are
// decoded once; a label's text, a message's text and title are rendered again only when they
// change. Texts are broken into lines at spaces by the game's own rule, each line rendered
// unwrapped and cut at the edges of its box. The game's backend and the pictures of a frame
// share this, so both show the same.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backends/sdl/CHandle.h"
#include "backends/sdl/MessageBoxLayout.h"
#include "backends/sdl/SdlFonts.h"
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
  };
  struct MessageTexts {
    bool made = false;
    TextLines text;
    Text title;
  };

  // One line, unwrapped; no texture for an empty text.
  Text RenderText(TTF_Font* font, const std::string& utf8, Colour colour);
  TextLines RenderLines(TTF_Font* font, const std::string& utf8, Colour colour, int width);
  void DrawBox(const PictureBox& box);
  void DrawLabel(const Label& label);
  void DrawMessage(const MessageBox& message, int stack_index, int screen_width, int screen_height);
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
};

}  // namespace zen::sdl
