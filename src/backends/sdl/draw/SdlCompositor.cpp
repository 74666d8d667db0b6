#include "backends/sdl/draw/SdlCompositor.h"

#include <SDL_image.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>

#include "backends/sdl/base/SdlColour.h"
#include "backends/sdl/base/SdlError.h"
#include "backends/sdl/draw/DrawingSurface.h"
#include "backends/sdl/draw/EmbeddedAssets.h"
#include "backends/sdl/draw/FramePixels.h"
#include "ui/Label.h"
#include "ui/LineBreaker.h"
#include "ui/Scene.h"
#include "ui/Twips.h"

namespace zen::sdl {

namespace {

// An element's box on the pixel grid: its corner on the nearest pixel, its size the nearest
// whole pixels, so that a box keeps its size wherever it is moved (gg is always 153 x 121).
SDL_Rect PixelRect(float left, float top, float width, float height) {
  return SDL_Rect{TwipsToPixelNearest(left), TwipsToPixelNearest(top), TwipsToPixelNearest(width),
                  TwipsToPixelNearest(height)};
}

SDL_Rect LabelRect(const Label& label) {
  return PixelRect(label.Left(), label.Top(), label.Width(), label.Height());
}

// What a label looks like but for its text and box.
std::array<std::uint32_t, 4> LabelLook(const Label& label) {
  return {1, SystemColourValue(label.Background()), SystemColourValue(label.TextColour()),
          static_cast<std::uint32_t>(label.Font()) * 2 + (label.Centred() ? 1 : 0)};
}

// Where a and b overlap, as SDL_IntersectRect gives it (nothing for an empty one), without a
// call into SDL: each element of a frame drawn over the last is met with every changed part.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& overlap) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  if (right <= left || bottom <= top) return false;
  overlap = SDL_Rect{left, top, right - left, bottom - top};
  return true;
}

std::span<const unsigned char> PictureData(Picture picture) {
  switch (picture) {
    case Picture::kLogo:
      return embedded::logo();
    case Picture::kAsteroid:
      return embedded::asteroid();
    case Picture::kComet:
      return embedded::comet();
    case Picture::kFuel:
      return embedded::fuel();
    case Picture::kBomb:
      return embedded::bomb();
    case Picture::kShip:
      return embedded::gg();
  }
  return {};
}

constexpr Colour kDialogFace = 0xC0C0C0;
constexpr Colour kDialogHighlight = 0xFFFFFF;
constexpr Colour kDialogLight = 0xDFDFDF;
constexpr Colour kDialogShadow = 0x808080;
constexpr Colour kDialogDarkShadow = 0x000000;
constexpr Colour kDialogText = 0x000000;
constexpr Colour kTitleText = 0xFFFFFF;
// Reaches past any window's edge.
constexpr int kBeyond = 1 << 15;
const SDL_Color kTitleLeft{0x00, 0x00, 0x80, 255};
const SDL_Color kTitleRight{0x10, 0x84, 0xD0, 255};

}  // namespace

SurfaceHandle DecodePicture(std::span<const unsigned char> bytes, const char* what) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) throw SdlError(std::string("SDL_RWFromConstMem(") + what + ")");
  // The stream is closed by the decoder, whatever it finds.
  SurfaceHandle image(IMG_Load_RW(stream, 1));
  if (!image) throw SdlError(std::string("IMG_Load_RW(") + what + ")");
  return image;
}

SdlCompositor::SdlCompositor(SDL_Renderer* renderer) : renderer_(renderer) {
  for (Picture picture : {Picture::kLogo, Picture::kAsteroid, Picture::kComet, Picture::kFuel,
                          Picture::kBomb, Picture::kShip}) {
    const SurfaceHandle image = DecodePicture(PictureData(picture), "picture");
    Text decoded;
    decoded.width = image->w;
    decoded.height = image->h;
    decoded.texture.reset(SDL_CreateTextureFromSurface(renderer_, image.get()));
    if (!decoded.texture) throw SdlError("SDL_CreateTextureFromSurface(picture)");
    // The picture's black is part of the opaque box, never see-through.
    SDL_SetTextureBlendMode(decoded.texture.get(), SDL_BLENDMODE_NONE);
    pictures_.emplace(picture, std::move(decoded));
  }
}

SdlCompositor::~SdlCompositor() = default;

SdlCompositor::Text SdlCompositor::RenderText(TTF_Font* font, const std::string& utf8,
                                              Colour colour) {
  Text text;
  if (font == nullptr || utf8.empty()) return text;
  const SurfaceHandle rendered(TTF_RenderUTF8_Blended(font, utf8.c_str(), ToSdlColour(colour)));
  // A text that cannot be rendered (nothing but spaces, a glyph-less font) shows no text; the
  // frame goes on without it rather than ending the game.
  if (!rendered) return text;
  text.width = rendered->w;
  text.height = rendered->h;
  text.texture.reset(SDL_CreateTextureFromSurface(renderer_, rendered.get()));
  if (text.texture) SDL_SetTextureBlendMode(text.texture.get(), SDL_BLENDMODE_BLEND);
  return text;
}

SdlCompositor::TextLines SdlCompositor::RenderLines(TTF_Font* font, const std::string& utf8,
                                                    Colour colour, int width) {
  TextLines text;
  if (font == nullptr) return text;
  text.line_skip = TTF_FontLineSkip(font);
  const LineBreaker breaker([font](std::string_view line) {
    const std::string terminated(line);
    int line_width = 0;
    // A line that cannot be measured is taken to fit; its rendering decides what shows.
    if (TTF_SizeUTF8(font, terminated.c_str(), &line_width, nullptr) != 0) return 0;
    return line_width;
  });
  for (const std::string& line : breaker.Break(utf8, width)) {
    text.lines.push_back(RenderText(font, line, colour));
    text.width = std::max(text.width, text.lines.back().width);
  }
  return text;
}

void SdlCompositor::Fill(const SDL_Rect& rect, Colour colour) {
  SDL_Rect shown = rect;
  if (clip_ && !Overlap(rect, *clip_, shown)) return;
  SetDrawColour(renderer_, colour);
  SDL_RenderFillRect(renderer_, &shown);
}

void SdlCompositor::Copy(const Text& text, int left, int top, const SDL_Rect& clip) {
  if (!text.texture) return;
  const SDL_Rect placed{left, top, text.width, text.height};
  SDL_Rect shown;
  if (!Overlap(placed, clip, shown)) return;
  if (clip_ && !Overlap(shown, *clip_, shown)) return;
  const SDL_Rect source{shown.x - left, shown.y - top, shown.w, shown.h};
  SDL_RenderCopy(renderer_, text.texture.get(), &source, &shown);
}

void SdlCompositor::CopyLines(const TextLines& text, const SDL_Rect& area, bool centred) {
  int top = area.y;
  for (const Text& line : text.lines) {
    if (top >= area.y + area.h) break;
    // A line wider than the area, centred, is cut at both edges.
    const int left = centred ? area.x + (area.w - line.width) / 2 : area.x;
    Copy(line, left, top, area);
    top += text.line_skip;
  }
}

bool SdlCompositor::Drawn::operator==(const Drawn& other) const {
  return key == other.key && rect.x == other.rect.x && rect.y == other.rect.y &&
         rect.w == other.rect.w && rect.h == other.rect.h && look == other.look &&
         text == other.text;
}

void SdlCompositor::Compose(const Scene& scene, const DrawingSurface& surface, SDL_Texture* target,
                            int screen_width, int screen_height) {
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (scene.loading) {
    // Load is still running (its message box is up): the window is as it would be before it
    // was shown, its background colour behind the box and nothing of the game.
    Fill(SDL_Rect{0, 0, kBeyond, kBeyond}, scene.background);
  } else {
    // The surface is the screen's size; only a window larger than the screen shows beyond it.
    surface.Paint();
    Fill(SDL_Rect{surface.WidthPixels(), 0, kBeyond, kBeyond}, scene.background);
    Fill(SDL_Rect{0, surface.HeightPixels(), surface.WidthPixels(), kBeyond}, scene.background);
  }
  DrawElements(scene, screen_width, screen_height);
  // Whatever target ComposeChanges drew on last may be this one; and a frame while loading is
  // not the surface under elements that the next one could be drawn over.
  Forget();
}

const std::vector<SDL_Rect>& SdlCompositor::ComposeChanges(const Scene& scene,
                                                           const DrawingSurface& surface,
                                                           SDL_Texture* target, int screen_width,
                                                           int screen_height,
                                                           SDL_Surface* pixels) {
  if (!damage_ || !last_ || last_->width != screen_width || last_->height != screen_height) {
    damage_.emplace(screen_width, screen_height);
    overdrawn_.emplace(screen_width, screen_height);
  }
  const bool whole = scene.loading || !last_ || last_->target != target ||
                     last_->width != screen_width || last_->height != screen_height ||
                     !surface.PlainBase() || last_->base != surface.BaseColour();
  drawn_.clear();
  Describe(scene, screen_width, screen_height, drawn_);
  bounds_.clear();
  surface.PointBounds(bounds_);
  if (whole) {
    Compose(scene, surface, target, screen_width, screen_height);
    damage_->AddAll();
  } else {
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The last frame's points and the elements that are not as they were give way to the base,
    // the new points are drawn, then every element again where any of that happened, back to
    // front, so that only what no element covers shows the base. Elements are opaque: each
    // one's pixels there are what it draws over anything. What an element drew again over
    // itself is as it was: not sent.
    const auto changed = [this](const SDL_Rect& rect) {
      damage_->Add(rect);
      overdrawn_->Add(rect);
    };
    for (const SDL_Rect& bounds : last_bounds_) changed(bounds);
    // A point wholly under an element shows nothing: it is neither drawn nor erased later.
    shown_.assign(bounds_.size(), true);
    std::size_t kept = 0;
    for (std::size_t p = 0; p < bounds_.size(); ++p) {
      shown_[p] = std::none_of(drawn_.begin(), drawn_.end(), [&bounds = bounds_[p]](const Drawn& e) {
        return bounds.x >= e.rect.x && bounds.y >= e.rect.y &&
               bounds.x + bounds.w <= e.rect.x + e.rect.w &&
               bounds.y + bounds.h <= e.rect.y + e.rect.h;
      });
      if (!shown_[p]) continue;
      changed(bounds_[p]);
      bounds_[kept++] = bounds_[p];
    }
    const std::size_t common = std::min(drawn_.size(), last_drawn_.size());
    for (std::size_t i = 0; i < std::max(drawn_.size(), last_drawn_.size()); ++i) {
      if (i < common && drawn_[i] == last_drawn_[i]) continue;
      if (i < last_drawn_.size()) {
        Fill(last_drawn_[i].rect, last_->base);
        changed(last_drawn_[i].rect);
      }
      if (i < drawn_.size()) changed(drawn_[i].rect);
    }
    // The rows give way and are drawn after the elements' places were filled (the same base
    // colour either way); written straight to the pixels, once the queue is drawn.
    const std::optional<FramePixels> direct = FramePixels::Of(pixels);
    if (direct) {
      if (SDL_RenderFlush(renderer_) != 0) throw SdlError("SDL_RenderFlush");
      direct->FillRows(last_rows_.data(), last_rows_.size(), last_->base);
    } else {
      SetDrawColour(renderer_, last_->base);
      SDL_RenderFillRects(renderer_, last_rows_.data(), static_cast<int>(last_rows_.size()));
    }
    last_rows_.clear();
    surface.PaintPoints(shown_, last_rows_, direct ? &*direct : nullptr);
    bounds_.resize(kept);
    std::vector<SDL_Rect>& again = overdrawn_->Take();
    // A label's or a message box's picture is cut to the parts like any copy.
    copy_pictures_ = true;
    DrawElements(scene, screen_width, screen_height,
                 [this, &again](std::size_t i, const std::function<void()>& draw) {
                   clips_.clear();
                   SDL_Rect clip;
                   for (const SDL_Rect& rect : again) {
                     if (Overlap(rect, drawn_[i].rect, clip)) {
                       clips_.push_back(clip);
                     }
                   }
                   if (clips_.empty()) return;
                   // Elements are fills and copies, cut here to each part; past a
                   // few parts, once over all of them, as each part costs the whole
                   // element's draw calls (and that reaches past the parts: the elements
                   // over it are drawn again there too).
                   if (clips_.size() > kMostClippedDraws) {
                     for (const SDL_Rect& part : clips_) SDL_UnionRect(&clips_[0], &part, &clips_[0]);
                     clips_.resize(1);
                     again.push_back(clips_[0]);
                   }
                   for (const SDL_Rect& part : clips_) {
                     clip_ = part;
                     draw();
                   }
                   clip_.reset();
                 });
    copy_pictures_ = false;
  }
  if (whole) last_rows_ = surface.PointRows();
  last_ = LastFrame{target, surface.BaseColour(), screen_width, screen_height};
  last_bounds_.swap(bounds_);
  last_drawn_.swap(drawn_);
  return damage_->Take();
}

void SdlCompositor::DrawElements(const Scene& scene, int screen_width, int screen_height,
                                 const DrawEach& each) {
  std::size_t index = 0;
  const auto draw = [&each, &index](const std::function<void()>& element) {
    if (each) {
      each(index++, element);
    } else {
      element();
    }
  };
  // While the window loads only its message boxes are seen.
  for (auto label = scene.labels.rbegin(); label != scene.labels.rend() && !scene.loading;
       ++label) {
    if ((*label)->Visible()) {
      draw([this, label] {
        if (copy_pictures_) {
          CopyLabel(**label);
        } else {
          DrawLabel(**label);
        }
      });
    }
  }
  for (auto box = scene.boxes.rbegin(); box != scene.boxes.rend() && !scene.loading; ++box) {
    if ((*box)->Visible()) draw([this, box] { DrawBox(**box); });
  }

  // Texts of boxes that are gone are dropped; the ids are never reused.
  std::erase_if(messages_, [&scene](const auto& entry) {
    return std::none_of(scene.messages.begin(), scene.messages.end(),
                        [&entry](const MessageBox& box) { return box.id == entry.first; });
  });
  top_message_.reset();
  message_frames_.clear();
  for (std::size_t i = 0; i < scene.messages.size(); ++i) {
    // The top box's layout takes the clicks whether or not it is drawn again.
    const MessageBox& message = scene.messages[i];
    const MessageBoxLayout layout =
        LayoutMessage(message, static_cast<int>(i), screen_width, screen_height);
    top_message_ = layout;
    message_frames_.push_back(layout.frame);
    draw([this, &message, &layout] {
      if (copy_pictures_) {
        CopyMessage(message, layout);
      } else {
        DrawMessage(message, layout);
      }
    });
  }
}

void SdlCompositor::Describe(const Scene& scene, int screen_width, int screen_height,
                             std::vector<Drawn>& out) {
  for (auto it = scene.labels.rbegin(); it != scene.labels.rend(); ++it) {
    const Label& label = **it;
    if (!label.Visible() || scene.loading) continue;
    out.push_back(
        Drawn{reinterpret_cast<std::uintptr_t>(&label), LabelRect(label), LabelLook(label),
              label.Text()});
  }
  for (auto it = scene.boxes.rbegin(); it != scene.boxes.rend(); ++it) {
    const PictureBox& box = **it;
    if (!box.Visible() || scene.loading) continue;
    out.push_back(Drawn{reinterpret_cast<std::uintptr_t>(&box),
                        PixelRect(box.Left(), box.Top(), box.Width(), box.Height()),
                        {2, static_cast<std::uint32_t>(box.Picture()),
                         SystemColourValue(box.Background()), 0},
                        {}});
  }
  // A message box's texts are made once for its id; its place follows from its stack index.
  for (std::size_t i = 0; i < scene.messages.size(); ++i) {
    const MessageBox& message = scene.messages[i];
    out.push_back(Drawn{static_cast<std::uintptr_t>(static_cast<unsigned>(message.id)),
                        LayoutMessage(message, static_cast<int>(i), screen_width, screen_height)
                            .frame,
                        {kMessageLook, static_cast<std::uint32_t>(i), 0, 0},
                        {}});
  }
}

void SdlCompositor::DrawBox(const PictureBox& box) {
  const SDL_Rect rect = PixelRect(box.Left(), box.Top(), box.Width(), box.Height());
  const Text& picture = pictures_.at(box.Picture());
  // The opaque picture covers the box's top-left part; only what it leaves uncovered, a strip on
  // the right and one at the bottom, is filled with the box's colour.
  const int covered_w = std::min(picture.width, rect.w);
  const int covered_h = std::min(picture.height, rect.h);
  const Colour background = SystemColourValue(box.Background());
  if (covered_w < rect.w)
    Fill(SDL_Rect{rect.x + covered_w, rect.y, rect.w - covered_w, rect.h}, background);
  if (covered_h < rect.h)
    Fill(SDL_Rect{rect.x, rect.y + covered_h, covered_w, rect.h - covered_h}, background);
  Copy(picture, rect.x, rect.y, rect);
}

void SdlCompositor::DrawLabel(const Label& label) {
  DrawLabel(label, LabelRect(label));
}

void SdlCompositor::DrawLabel(const Label& label, const SDL_Rect& rect) {
  Fill(rect, SystemColourValue(label.Background()));
  CopyLines(LabelLines(label, rect.w).lines, rect, label.Centred());
}

SdlCompositor::LabelText& SdlCompositor::LabelLines(const Label& label, int width) {
  LabelText& cached = labels_[&label];
  if (!cached.made || cached.source != label.Text() || cached.width != width) {
    cached.made = true;
    cached.source = label.Text();
    cached.width = width;
    cached.lines = RenderLines(fonts_.ForLabel(label.Font()), label.Text(),
                               SystemColourValue(label.TextColour()), width);
    cached.picture_current = false;
  }
  return cached;
}

void SdlCompositor::CopyLabel(const Label& label) {
  const SDL_Rect rect = LabelRect(label);
  if (rect.w <= 0 || rect.h <= 0) return;
  LabelText& cached = LabelLines(label, rect.w);
  Text& picture = cached.picture;
  const std::array<std::uint32_t, 4> look = LabelLook(label);
  if (!picture.texture || picture.width != rect.w || picture.height != rect.h ||
      cached.picture_look != look || !cached.picture_current) {
    if (!picture.texture || picture.width != rect.w || picture.height != rect.h) {
      MakePicture(picture, rect.w, rect.h, "label");
    }
    cached.picture_look = look;
    cached.picture_current = true;
    DrawInto(picture, [&] { DrawLabel(label, SDL_Rect{0, 0, rect.w, rect.h}); });
  }
  Copy(picture, rect.x, rect.y, rect);
}

void SdlCompositor::MakePicture(Text& picture, int width, int height, const char* what) {
  picture.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height));
  if (!picture.texture) throw SdlError(std::string("SDL_CreateTexture(") + what + ")");
  // Opaque, copied over anything.
  SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_NONE);
  picture.width = width;
  picture.height = height;
}

void SdlCompositor::DrawInto(const Text& picture, const std::function<void()>& draw) {
  // Drawn whole at the picture's corner; the target, its viewport and scale come back after.
  SDL_Texture* const previous_target = SDL_GetRenderTarget(renderer_);
  const std::optional<SDL_Rect> clip = clip_;
  clip_.reset();
  if (SDL_SetRenderTarget(renderer_, picture.texture.get()) != 0) {
    throw SdlError("SDL_SetRenderTarget(picture)");
  }
  draw();
  if (SDL_SetRenderTarget(renderer_, previous_target) != 0) {
    throw SdlError("SDL_SetRenderTarget(frame)");
  }
  clip_ = clip;
}

void SdlCompositor::DrawRaised(const SDL_Rect& r, Colour outer_light,
                               std::optional<Colour> inner_light) {
  // Light above and to the left, grey and black below and to the right.
  Fill(r, kDialogFace);
  Fill(SDL_Rect{r.x, r.y, r.w - 1, 1}, outer_light);
  Fill(SDL_Rect{r.x, r.y, 1, r.h - 1}, outer_light);
  if (inner_light) {
    Fill(SDL_Rect{r.x + 1, r.y + 1, r.w - 3, 1}, *inner_light);
    Fill(SDL_Rect{r.x + 1, r.y + 1, 1, r.h - 3}, *inner_light);
  }
  Fill(SDL_Rect{r.x + 1, r.y + r.h - 2, r.w - 2, 1}, kDialogShadow);
  Fill(SDL_Rect{r.x + r.w - 2, r.y + 1, 1, r.h - 2}, kDialogShadow);
  Fill(SDL_Rect{r.x, r.y + r.h - 1, r.w, 1}, kDialogDarkShadow);
  Fill(SDL_Rect{r.x + r.w - 1, r.y, 1, r.h}, kDialogDarkShadow);
}

MessageBoxLayout SdlCompositor::LayoutMessage(const MessageBox& message, int stack_index,
                                              int screen_width, int screen_height) {
  MessageTexts& texts = messages_[message.id];
  if (!texts.made) {
    texts.made = true;
    texts.text = RenderLines(fonts_.DialogText(), message.text, kDialogText,
                             MessageBoxLayout::MaxTextWidth(screen_width));
    texts.title = RenderText(fonts_.DialogTitle(), message.title, kTitleText);
  }
  // A word wider than the text's share of the screen widens the box, up to the screen's edges.
  const int text_width = std::min(texts.text.width, MessageBoxLayout::WidestText(screen_width));
  return MessageBoxLayout::Compute(screen_width, screen_height, text_width, texts.text.Height(),
                                   texts.title.width, stack_index);
}

void SdlCompositor::DrawMessage(const MessageBox& message, const MessageBoxLayout& layout) {
  const MessageTexts& texts = messages_[message.id];

  // The frame: light and white above and to the left, grey and black below and to the right.
  DrawRaised(layout.frame, kDialogLight, kDialogHighlight);

  // The title bar's gradient, dark blue to light blue, as two triangles.
  const SDL_Rect& t = layout.title_bar;
  const auto vertex = [](int x, int y, SDL_Color colour) {
    return SDL_Vertex{SDL_FPoint{static_cast<float>(x), static_cast<float>(y)}, colour,
                      SDL_FPoint{0, 0}};
  };
  const SDL_Vertex corners[4] = {vertex(t.x, t.y, kTitleLeft), vertex(t.x + t.w, t.y, kTitleRight),
                                 vertex(t.x + t.w, t.y + t.h, kTitleRight),
                                 vertex(t.x, t.y + t.h, kTitleLeft)};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  if (SDL_RenderGeometry(renderer_, nullptr, corners, 4, order, 6) != 0) Fill(t, 0x800000);
  Copy(texts.title, t.x + 4, t.y + (t.h - texts.title.height) / 2,
       SDL_Rect{t.x + 4, t.y, layout.close_button.x - t.x - 6, t.h});

  // The close button: a raised square with a cross two pixels thick.
  const SDL_Rect& c = layout.close_button;
  DrawRaised(c, kDialogHighlight);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  const int cx0 = c.x + 4, cy0 = c.y + 3, cx1 = c.x + c.w - 6, cy1 = c.y + c.h - 5;
  for (int thick = 0; thick < 2; ++thick) {
    SDL_RenderDrawLine(renderer_, cx0 + thick, cy0, cx1 + thick, cy1);
    SDL_RenderDrawLine(renderer_, cx0 + thick, cy1, cx1 + thick, cy0);
  }

  CopyLines(texts.text, layout.text, false);

  const SDL_Rect& ok = layout.ok_button;
  DrawRaised(ok, kDialogHighlight);
  Text& ok_text = ok_label_;
  if (!ok_text.texture && fonts_.DialogText() != nullptr)
    ok_text = RenderText(fonts_.DialogText(), "OK", kDialogText);
  Copy(ok_text, ok.x + (ok.w - ok_text.width) / 2, ok.y + (ok.h - ok_text.height) / 2, ok);
}

void SdlCompositor::CopyMessage(const MessageBox& message, const MessageBoxLayout& layout) {
  MessageTexts& texts = messages_[message.id];
  Text& picture = texts.picture;
  const SDL_Rect& frame = layout.frame;
  const MessageBoxLayout at_corner = layout.MovedBy(-frame.x, -frame.y);
  if (!picture.texture || !(texts.picture_layout == at_corner)) {
    texts.picture_layout = at_corner;
    MakePicture(picture, frame.w, frame.h, "message box");
    DrawInto(picture, [&] { DrawMessage(message, at_corner); });
  }
  Copy(picture, frame.x, frame.y, frame);
}

MessageBoxLayout::Hit SdlCompositor::HitTopMessage(int x, int y) const {
  if (!top_message_) return MessageBoxLayout::Hit::kNone;
  return top_message_->HitTest(x, y);
}

bool SdlCompositor::OverMessage(int x, int y) const {
  const SDL_Point point{x, y};
  return std::any_of(message_frames_.begin(), message_frames_.end(),
                     [&point](const SDL_Rect& frame) { return SDL_PointInRect(&point, &frame); });
}

}  // namespace zen::sdl
