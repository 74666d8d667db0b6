// Composes one frame onto a renderer's target: the drawing surface, then the labels and the
// picture boxes back to front (every box in front of every label), then the open message boxes
// bottom to top. Boxes and labels are opaque; a hidden element is not drawn. Pictures are
// decoded once; a label's text, a message's text and title are rendered again only when they
// change. The game's backend and the pictures of a frame share this, so both show the same.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/MessageBoxLayout.h"
#include "backends/sdl/SdlFonts.h"
#include "ui/PictureBox.h"

namespace zen {
class Label;
struct Scene;
struct MessageBox;
}  // namespace zen

namespace zen::sdl {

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

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct Text {
    TexturePtr texture;  // null when there is no text or no font
    int width = 0;
    int height = 0;
  };
  struct LabelText {
    bool made = false;
    std::string source;
    Text text;
  };
  struct MessageTexts {
    bool made = false;
    Text text;
    Text title;
  };

  Text RenderText(TTF_Font* font, const std::string& utf8, Colour colour, int wrap_width,
                  bool centred);
  void DrawBox(const PictureBox& box);
  void DrawLabel(const Label& label);
  void DrawMessage(const MessageBox& message, int stack_index, int screen_width, int screen_height);
  void DrawRaised(const SDL_Rect& rect);
  void Fill(const SDL_Rect& rect, Colour colour);
  void Copy(const Text& text, int left, int top, int max_width, int max_height);

  SDL_Renderer* renderer_;
  SdlFonts fonts_;
  std::map<Picture, Text> pictures_;
  std::map<const Label*, LabelText> labels_;
  std::map<int, MessageTexts> messages_;  // by message id
  Text ok_label_;
  std::optional<MessageBoxLayout> top_message_;
};

}  // namespace zen::sdl
