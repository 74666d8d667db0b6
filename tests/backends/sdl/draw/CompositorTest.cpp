// The frame as composed from the game's own elements: what lies in front of what, the boxes'
// strips where their pictures do not reach, labels and their text, and message boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/sdl/draw/SdlFrameFixture.h"
#include "ui/Twips.h"

namespace zen::sdl::testing {
namespace {

constexpr Colour kPointColour = 0x00FF00;

bool IsGrey(Colour c, int low, int high) {
  const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
  return r >= low && r <= high && std::abs(r - g) < 8 && std::abs(r - b) < 8;
}

class CompositorTest : public SdlFrameFixture {
 protected:
  // Puts a box's top-left on a whole pixel.
  static void Place(PictureBox& box, int x, int y) {
    box.SetLeft(static_cast<float>(x) * kTwipsPerPixel);
    box.SetTop(static_cast<float>(y) * kTwipsPerPixel);
  }
  void HideAllBut(std::initializer_list<PictureBox*> keep) {
    for (PictureBox* box : {&window().Logo, &window().asteroid, &window().comet, &window().fuel,
                            &window().bomb, &window().gg}) {
      box->SetVisible(std::find(keep.begin(), keep.end(), box) != keep.end());
    }
    for (Label* label : {&window().Label6, &window().Label4, &window().Label3, &window().Label2,
                         &window().Label1}) {
      label->SetVisible(false);
    }
  }
};

TEST_F(CompositorTest, ClearingTheSurfaceLeavesLabelsAndBoxesInPlace) {
  surface.Clear(kBlack);
  Compose();
  const std::vector<Colour> before = pixels;
  surface.DrawPoint(500 * kTwipsPerPixel, 700 * kTwipsPerPixel, 3, kPointColour);
  surface.Clear(kBlack);
  Compose();
  EXPECT_EQ(pixels, before);
  // The ship at its created place (3720, 2400 twips: pixel 248, 160) still shows its picture.
  int lit = 0;
  for (int y = 160; y < 160 + 121; ++y) {
    for (int x = 248; x < 248 + 150; ++x) lit += At(x, y) != kBlack ? 1 : 0;
  }
  EXPECT_GT(lit, 2000);
}

TEST_F(CompositorTest, ABoxCoversAPointBehindIt) {
  HideAllBut({&window().fuel});
  Place(window().fuel, 100, 100);
  surface.Clear(kBlack);
  // The fuel picture's black corner (its background), and a point beside the box.
  surface.DrawPoint(101 * kTwipsPerPixel, 101 * kTwipsPerPixel, 1, kPointColour);
  surface.DrawPoint(99 * kTwipsPerPixel, 101 * kTwipsPerPixel, 1, kPointColour);
  Compose();
  EXPECT_EQ(At(101, 101), kBlack);
  EXPECT_EQ(At(99, 101), kPointColour);
}

TEST_F(CompositorTest, TheBombCoversTheShipBlackBackgroundIncluded) {
  HideAllBut({&window().gg});
  Place(window().gg, 400, 400);
  surface.Clear(kBlack);
  Compose();
  const std::vector<Colour> ship_alone = pixels;

  HideAllBut({&window().gg, &window().bomb});
  Place(window().bomb, 430, 380);  // 65 x 169 px, over the ship's left half
  Compose();
  int ship_pixels_under_bomb = 0;
  for (int y = 400; y < 380 + 169; ++y) {
    for (int x = 430; x < 430 + 65; ++x) {
      const Colour ship = ship_alone[static_cast<std::size_t>(y * kScreenWidth + x)];
      if (ship != kBlack) ++ship_pixels_under_bomb;
    }
  }
  ASSERT_GT(ship_pixels_under_bomb, 500);
  // The bomb's picture: the top-left corner is its black background, whatever the ship had.
  for (int y = 400; y < 410; ++y) {
    for (int x = 430; x < 435; ++x) EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
  }
  // Outside the bomb the ship is unchanged.
  EXPECT_EQ(At(540, 450), ship_alone[450 * kScreenWidth + 540]);
}

TEST_F(CompositorTest, BoxesShowTheirBackgroundWherePicturesDoNotReach) {
  HideAllBut({&window().gg, &window().asteroid, &window().comet});
  Place(window().gg, 100, 100);        // box 153 x 121, picture 150 x 150
  Place(window().asteroid, 400, 100);  // box 161 x 97, picture 150 x 89
  Place(window().comet, 700, 100);     // box 89 x 289, picture 105 x 300
  surface.Clear(kPointColour);
  Compose();
  // gg: a 3-pixel desktop strip at the right, the flame cut at the box's bottom.
  for (int y = 100; y < 221; ++y) {
    for (int x = 250; x < 253; ++x) ASSERT_EQ(At(x, y), kDesktop) << x << "," << y;
    ASSERT_EQ(At(253, y), kPointColour);
  }
  for (int x = 100; x < 253; ++x) ASSERT_EQ(At(x, 221), kPointColour);
  // asteroid: an 11-pixel strip on the right and an 8-pixel strip below in colour 18 (black),
  // then the surface again.
  for (int y = 100; y < 197; ++y) {
    for (int x = 550; x < 561; ++x) ASSERT_EQ(At(x, y), kBlack) << x << "," << y;
    ASSERT_EQ(At(561, y), kPointColour);
  }
  for (int y = 189; y < 197; ++y) {
    for (int x = 400; x < 561; ++x) ASSERT_EQ(At(x, y), kBlack) << x << "," << y;
  }
  for (int x = 400; x < 561; ++x) ASSERT_EQ(At(x, 197), kPointColour);
  // comet: cut at its box, 89 x 289.
  for (int y = 100; y < 389; ++y) ASSERT_EQ(At(789, y), kPointColour);
  for (int x = 700; x < 789; ++x) ASSERT_EQ(At(x, 389), kPointColour);
  ASSERT_NE(At(744, 370), kPointColour);  // the comet's head, near the box's bottom
}

TEST_F(CompositorTest, BoxesGoToTheNearestPixelAndKeepTheirSize) {
  HideAllBut({&window().gg});
  // Left 6532.5 twips is 435.5 px and goes to the even neighbour, 436; the box stays 153 px
  // wide, so the picture's 150 columns leave the 3-px desktop-colour strip at 586..588.
  window().gg.SetLeft(6532.5f);
  window().gg.SetTop(9705.0f);
  surface.Clear(kPointColour);
  Compose();
  EXPECT_EQ(At(435, 700), kPointColour);
  EXPECT_NE(At(436, 700), kPointColour);
  EXPECT_NE(At(585, 700), kDesktop);
  EXPECT_EQ(At(586, 700), kDesktop);
  EXPECT_EQ(At(588, 700), kDesktop);
  EXPECT_EQ(At(589, 700), kPointColour);
  EXPECT_EQ(At(500, 646), kPointColour);
  EXPECT_NE(At(500, 647), kPointColour);
}

TEST_F(CompositorTest, HiddenElementsAreNotDrawn) {
  HideAllBut({});
  surface.Clear(kPointColour);
  Compose();
  EXPECT_EQ(CountNot(kPointColour), 0);
}

TEST_F(CompositorTest, EveryBoxLiesInFrontOfEveryLabel) {
  HideAllBut({&window().fuel});
  window().Label2.SetVisible(true);
  Place(window().fuel, 20, 4);  // over "Жизней:" at 24..89, 8..25
  surface.Clear(kPointColour);
  Compose();
  // The fuel picture's black corner shows where the label's box is.
  EXPECT_EQ(At(25, 9), kBlack);
  EXPECT_EQ(At(20, 4), kBlack);
}

TEST_F(CompositorTest, Label4CoversTheEndOfLabel3) {
  // Label3 spans pixels 128..265, Label4 248..265, both 8..25. Together they show Label3 alone
  // left of 248 and Label4 alone from there on, whatever either says: the captions' own text,
  // a counter of two digits, and one word that runs under Label4 and is cut at 265.
  const struct {
    const char* label3;
    const char* label4;
    bool runs_under;
  } cases[] = {
      {"Запас топлива:", "3", false},
      {"Запас топлива:", "10", false},
      {"ЗАПАСТОПЛИВАЗАПАС", "", true},
      {"ЗАПАСТОПЛИВАЗАПАС", "29", true},
  };
  const auto shown = [this](Label* label, const char* text) {
    HideAllBut({});
    if (label == nullptr) {
      window().Label3.SetVisible(true);
      window().Label4.SetVisible(true);
    } else {
      label->SetVisible(true);
      label->SetText(text);
    }
    surface.Clear(kPointColour);
    Compose();
    return pixels;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label3) + " / " + c.label4);
    const std::vector<Colour> label3 = shown(&window().Label3, c.label3);
    const std::vector<Colour> label4 = shown(&window().Label4, c.label4);
    const std::vector<Colour> both = shown(nullptr, nullptr);
    bool under = false;
    for (int y = 8; y < 25; ++y) {
      for (int x = 128; x < 265; ++x) {
        const auto i = static_cast<std::size_t>(y * kScreenWidth + x);
        ASSERT_EQ(both[i], x < 248 ? label3[i] : label4[i]) << x << "," << y;
        under |= x >= 248 && label3[i] != kBlack;
      }
    }
    EXPECT_EQ(under, c.runs_under) << "Label3's own text under Label4's box";
  }
}

TEST_F(CompositorTest, CyrillicTextLightsItsBoxOnlyInTheTextColour) {
  HideAllBut({});
  window().Label2.SetVisible(true);  // "Жизней:", box 24..89 x 8..25, text colour 11
  surface.Clear(kPointColour);
  Compose();
  int text_pixels = 0;
  int brightest = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const Colour c = At(x, y);
      const bool inside = x >= 24 && x < 89 && y >= 8 && y < 25;
      if (!inside) {
        ASSERT_EQ(c, kPointColour) << x << "," << y;
      } else if (c != kBlack) {
        // Anti-aliased grey between black and #C0C0C0, nothing else.
        ASSERT_TRUE(IsGrey(c, 1, 0xC0)) << std::hex << c << " at " << std::dec << x << "," << y;
        ++text_pixels;
        brightest = std::max(brightest, RedOf(c));
      }
    }
  }
  EXPECT_GT(text_pixels, 60);
  EXPECT_GE(brightest, 0xB0);
}

TEST_F(CompositorTest, ATextChangeIsShownAtTheNextFrame) {
  HideAllBut({});
  window().Label1.SetVisible(true);
  Compose();
  const std::vector<Colour> three = pixels;
  window().Label1.SetText("1");
  Compose();
  EXPECT_NE(pixels, three);
  window().Label1.SetText("3");
  Compose();
  EXPECT_EQ(pixels, three);
}

TEST_F(CompositorTest, AMessageBoxIsACentredDialogWithItsOkButton) {
  HideAllBut({});
  surface.Clear(kBlack);
  Scene scene = GameScene();
  scene.messages.push_back(MessageBox{7, "Zennovar", "Нажмите ОК как будете готовы."});
  Compose(scene);
  // The dialog's face, #C0C0C0: as far from the left as from the right, and from top and bottom.
  const auto [left, top, right, bottom] = BoundsOf(0xC0C0C0u);
  ASSERT_GT(right - left, 150);
  EXPECT_NEAR(left, kScreenWidth - 1 - right, 1);
  EXPECT_NEAR(top, kScreenHeight - 1 - bottom, 1);
  const int cy = kScreenHeight / 2;
  // The OK button, where a click hits it: centred, raised (white top-left, black bottom-right).
  const auto [ok_left, ok_top, ok_right, ok_bottom] = BoundsOf(MessageBoxLayout::Hit::kOk);
  ASSERT_GE(ok_right, 0);
  EXPECT_NEAR(ok_left, kScreenWidth - 1 - ok_right, 1);
  EXPECT_GT(ok_top, cy);
  EXPECT_EQ(At(ok_left, ok_top), 0xFFFFFFu);
  EXPECT_EQ(At(ok_right, ok_bottom), kBlack);
  int dark = 0;
  for (int y = ok_top + 3; y < ok_bottom - 2; ++y) {
    for (int x = ok_left + 3; x < ok_right - 2; ++x) dark += RedOf(At(x, y)) < 0x60 ? 1 : 0;
  }
  EXPECT_GT(dark, 10) << "the word OK";
  // The title bar is blue.
  bool blue_title = false;
  for (int y = top; y < cy; ++y) {
    const Colour c = At(left + 6, y);
    blue_title |= BlueOf(c) >= 0x80 && RedOf(c) < 0x30;
  }
  EXPECT_TRUE(blue_title);
}

TEST_F(CompositorTest, AMessageIsBrokenAtSpacesAndALongerWordWidensTheBox) {
  // The OK button's place tells the text's height, the dialog's face its width.
  int id = 10;
  const auto laid_out = [this, &id](const std::string& text) {
    HideAllBut({});
    Scene scene = GameScene();
    scene.messages.push_back(MessageBox{++id, "Zennovar", text});
    Compose(scene);
    const Bounds face = BoundsOf(0xC0C0C0u);
    return std::pair<int, int>{face.right - face.left + 1,
                               BoundsOf(MessageBoxLayout::Hit::kOk).top};
  };
  std::string words, word;
  for (int i = 0; i < 60; ++i) words += "капец ";
  for (int i = 0; i < 60; ++i) word += "капец";
  const auto [one_width, one_ok] = laid_out("капец");
  const auto [words_width, words_ok] = laid_out(words);
  const auto [word_width, word_ok] = laid_out(word);
  const int widest = MessageBoxLayout::MaxTextWidth(kScreenWidth) +
                     2 * (MessageBoxLayout::kPadding + MessageBoxLayout::kEdge);
  // Sixty words take several lines no wider than the text's share of the screen.
  EXPECT_LE(words_width, widest);
  EXPECT_GT(words_width, widest - 60);
  // The box stays centred, so its lines below the first push the OK button down by half.
  EXPECT_GT(words_ok - one_ok, 10) << "several lines";
  // One word too long for that share stays on one line, as tall as one short word's.
  EXPECT_GT(word_width, widest);
  EXPECT_LE(word_width, kScreenWidth);
  EXPECT_EQ(word_ok, one_ok);
}

TEST_F(CompositorTest, OnlyTheTopMessageBoxTakesClicks) {
  Scene scene = GameScene();
  scene.messages.push_back(MessageBox{1, "Error", "A long first message, wider than the next."});
  scene.messages.push_back(MessageBox{2, "Zennovar", "Second"});
  Compose(scene);
  int ok_hits = 0, close_hits = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto hit = compositor.HitTopMessage(x, y);
      ok_hits += hit == MessageBoxLayout::Hit::kOk ? 1 : 0;
      close_hits += hit == MessageBoxLayout::Hit::kClose ? 1 : 0;
    }
  }
  EXPECT_EQ(ok_hits, MessageBoxLayout::kButtonWidth * MessageBoxLayout::kButtonHeight);
  EXPECT_EQ(close_hits, MessageBoxLayout::kCloseWidth * MessageBoxLayout::kCloseHeight);
  scene.messages.clear();
  Compose(scene);
  EXPECT_EQ(compositor.HitTopMessage(kScreenWidth / 2, kScreenHeight / 2),
            MessageBoxLayout::Hit::kNone);
}

TEST_F(CompositorTest, ADeepStackOfMessageBoxesStaysOnTheScreen) {
  const struct {
    int stack_index;
    int screen_width, screen_height;
  } cases[] = {{0, 1024, 768}, {7, 1024, 768}, {31, 1024, 768}, {3, 320, 200}, {0, 100, 80}};
  for (const auto& c : cases) {
    const MessageBoxLayout layout =
        MessageBoxLayout::Compute(c.screen_width, c.screen_height, 300, 40, 60, c.stack_index);
    EXPECT_GE(layout.frame.x, 0) << c.stack_index;
    EXPECT_GE(layout.frame.y, 0) << c.stack_index;
    if (layout.frame.w <= c.screen_width) {
      EXPECT_LE(layout.frame.x + layout.frame.w, c.screen_width) << c.stack_index;
    }
    if (layout.frame.h <= c.screen_height) {
      EXPECT_LE(layout.frame.y + layout.frame.h, c.screen_height) << c.stack_index;
    }
  }
  // The stack steps down from the centre, then starts again there.
  const auto top_of = [](int index) {
    return MessageBoxLayout::Compute(1024, 768, 300, 40, 60, index).frame.y;
  };
  EXPECT_EQ(top_of(1), top_of(0) + MessageBoxLayout::kStackOffset);
  EXPECT_EQ(top_of(MessageBoxLayout::kStackSteps), top_of(0));
}

}  // namespace
}  // namespace zen::sdl::testing

namespace zen::sdl::testing {
namespace {

TEST_F(CompositorTest, WhileTheWindowLoadsItsMessageBoxStandsAloneOnTheBackground) {
  // The intro as it stands when Load opens the missing music's box, and a point on the surface.
  surface.Clear(kBlack);
  surface.DrawPoint(100 * kTwipsPerPixel, 700 * kTwipsPerPixel, 9, kPointColour);
  Scene scene = GameScene();
  scene.messages.push_back(
      MessageBox{1, "Error", "Не найден файл zennovar.dat, будете в тишине играть"});
  scene.loading = true;
  Compose(scene);
  const std::vector<Colour> loading = pixels;

  // The same frame as the box alone on a scene of nothing: no element, no point shows.
  Scene alone;
  alone.background = scene.background;
  alone.messages = scene.messages;
  alone.loading = true;
  Compose(alone);
  EXPECT_EQ(pixels, loading);

  // What is not the background is one dialog-sized block at the centre.
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (loading[static_cast<std::size_t>(y * kScreenWidth + x)] != scene.background) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  }
  ASSERT_GE(right, 0) << "no box";
  EXPECT_LT(right - left, kScreenWidth * 7 / 10);
  EXPECT_LT(bottom - top, kScreenHeight / 2);
  EXPECT_NEAR(left, kScreenWidth - 1 - right, 1);

  // Once Load has ended the same scene shows the intro around the box.
  scene.loading = false;
  Compose(scene);
  int outside = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool in_box = x >= left && x <= right && y >= top && y <= bottom;
      outside += !in_box && At(x, y) != scene.background ? 1 : 0;
    }
  }
  EXPECT_GT(outside, 10000) << "the title picture, the instructions and the ship";
}

}  // namespace
}  // namespace zen::sdl::testing
