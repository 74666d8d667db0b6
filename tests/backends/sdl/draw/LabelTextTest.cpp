// Label texts as the compositor draws them, read back from the frame: each line of the text,
// broken at spaces only, must show exactly as that line rendered unwrapped and cut at the edges
// of the label's box, left-aligned or (Label6) centred, and nothing of it beyond the box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/draw/DrawingSurface.h"
#include "backends/sdl/draw/SdlCompositor.h"
#include "backends/sdl/draw/SdlFonts.h"
#include "backends/sdl/window/SdlLibraries.h"
#include "support/GameHarness.h"
#include "tools/FrameReader.h"
#include "ui/Twips.h"

namespace zen::sdl::testing {
namespace {

constexpr Colour kPointColour = 0x00FF00;

// The game's elements in their created state, composed on a screen of the given size.
struct ScreenFrame {
  ScreenFrame(int width, int height)
      : reader(width, height),
        surface(reader.Renderer(), width, height),
        compositor(reader.Renderer()),
        game(zen::testing::kAllSoundFiles, width, height) {
    for (PictureBox* box : {&window().Logo, &window().asteroid, &window().comet, &window().fuel,
                            &window().bomb, &window().gg}) {
      box->SetVisible(false);
    }
    for (Label* label : Labels()) label->SetVisible(false);
    surface.Clear(kPointColour);
  }
  Zennovar& window() { return game.window(); }
  std::vector<Label*> Labels() {
    return {&window().Label6, &window().Label4, &window().Label3, &window().Label2,
            &window().Label1};
  }
  std::vector<Colour> Compose() {
    compositor.Compose(game.app.Frame(), surface, reader.Target(), reader.WidthPixels(),
                       reader.HeightPixels());
    return reader.ReadPixels();
  }

  FrameReader reader;
  DrawingSurface surface;
  SdlCompositor compositor;
  zen::testing::GameHarness game;
};

SDL_Rect BoxOf(const Label& label) {
  return SDL_Rect{TwipsToPixelNearest(label.Left()), TwipsToPixelNearest(label.Top()),
                  TwipsToPixelNearest(label.Width()), TwipsToPixelNearest(label.Height())};
}

class LabelTextTest : public ::testing::Test {
 protected:
  // What the label must show: the screen in the point colour, the label's box in its
  // background, each given line rendered on its own, without wrapping, one line skip below the
  // last, clipped to the box.
  std::vector<Colour> Expected(ScreenFrame& frame, const Label& label,
                               const std::vector<std::string>& lines) {
    SDL_Renderer* renderer = frame.reader.Renderer();
    SDL_SetRenderTarget(renderer, frame.reader.Target());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0xFF, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect box = BoxOf(label);
    const Colour background = SystemColourValue(label.Background());
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(RedOf(background)),
                           static_cast<Uint8>(GreenOf(background)),
                           static_cast<Uint8>(BlueOf(background)), 255);
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderSetClipRect(renderer, &box);
    TTF_Font* font = fonts.ForLabel(label.Font());
    const Colour ink = SystemColourValue(label.TextColour());
    const SDL_Color colour{static_cast<Uint8>(RedOf(ink)), static_cast<Uint8>(GreenOf(ink)),
                           static_cast<Uint8>(BlueOf(ink)), 255};
    int top = box.y;
    for (const std::string& line : lines) {
      if (!line.empty()) {
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), colour);
        EXPECT_NE(rendered, nullptr) << TTF_GetError();
        if (rendered == nullptr) break;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, rendered);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const int left = label.Centred() ? box.x + (box.w - rendered->w) / 2 : box.x;
        const SDL_Rect placed{left, top, rendered->w, rendered->h};
        SDL_RenderCopy(renderer, texture, nullptr, &placed);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(rendered);
      }
      top += TTF_FontLineSkip(font);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    return frame.reader.ReadPixels();
  }

  // The label alone, showing text.
  static std::vector<Colour> Shown(ScreenFrame& frame, Label& label, const std::string& text) {
    label.SetVisible(true);
    label.SetText(text);
    return frame.Compose();
  }

  SdlLibraries libraries{false};
  SdlFonts fonts;
};

Label& ByName(ScreenFrame& frame, const std::string& name) {
  for (Label* label : frame.Labels()) {
    if (label->Name() == name) return *label;
  }
  throw std::invalid_argument(name);
}

// Label6's instructions in the lines its 473-pixel box takes in the window's font.
const std::vector<std::string> kInstructionLines = {
    "Собирайте бочки с топливом и уворачивайтесь от всего остального. За каждые 30 бочек вы",
    "получаете жизнь, после чего количество топлива резко падает, не забудьте скорее его",
    "пополнить. Цель игры - набрать 10 жизней. Удачи!",
};
// Wider than Label6's box.
constexpr const char* kLongWord =
    "Сверхдлинноесловобезединогопробеласверхдлинноесловобезединогопробеласверхдлинноеслово";

TEST_F(LabelTextTest, EachLineShowsUnwrappedAndCutAtTheBox) {
  const std::string instructions =
      "Собирайте бочки с топливом и уворачивайтесь от всего остального. За каждые 30 бочек вы "
      "получаете жизнь, после чего количество топлива резко падает, не забудьте скорее его "
      "пополнить. Цель игры - набрать 10 жизней. Удачи!";
  const struct {
    const char* label;
    std::string text;  // empty: the label's own
    std::vector<std::string> lines;
    int screen_width, screen_height;
  } cases[] = {
      {"Label4", "10", {"10"}, 1024, 768},
      {"Label4", "29", {"29"}, 1024, 768},
      {"Label1", "-14", {"-14"}, 1024, 768},
      {"Label1", "10", {"10"}, 1024, 768},
      // One word longer than its box: whole on the first line, cut at the right edge.
      {"Label2", "Жизнейосталось:", {"Жизнейосталось:"}, 1024, 768},
      // The second line lies below the box's 17 pixels and is cut away.
      {"Label3", "Запас топлива: ещё есть", {"Запас топлива:", "ещё есть"}, 1024, 768},
      {"Label6", "", kInstructionLines, 1024, 768},
      {"Label6", "", kInstructionLines, 1920, 1080},
      // Centred, the longer word is cut at both edges.
      {"Label6", std::string("а ") + kLongWord + " б", {"а", kLongWord, "б"}, 1024, 768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label + (": \"" + c.text + "\" at ") + std::to_string(c.screen_width));
    ScreenFrame frame(c.screen_width, c.screen_height);
    Label& label = ByName(frame, c.label);
    if (c.text.empty()) {
      ASSERT_EQ(label.Text(), instructions);
    }
    const std::vector<Colour> shown = Shown(frame, label, c.text.empty() ? label.Text() : c.text);
    const std::vector<Colour> expected = Expected(frame, label, c.lines);
    ASSERT_EQ(shown.size(), expected.size());
    int differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(LabelTextTest, ATwoDigitCounterShowsMoreThanItsFirstDigit) {
  const struct {
    const char* label;
    const char* text;
    const char* first;
  } cases[] = {
      {"Label4", "10", "1"}, {"Label4", "29", "2"}, {"Label1", "-14", "-1"}, {"Label1", "10", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScreenFrame frame(1024, 768);
    Label& label = ByName(frame, c.label);
    EXPECT_NE(Shown(frame, label, c.text), Shown(frame, label, c.first));
  }
}

}  // namespace
}  // namespace zen::sdl::testing
