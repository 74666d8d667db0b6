#include <gtest/gtest.h>

#include <string>

#include "play/FallingObjects.h"
#include "play/PlayBench.h"
#include "play/Scoring.h"
#include "shell/CounterText.h"

namespace zen {
namespace {

using testing::PlayBench;

struct Object {
  const char* name;
  PictureBox Zennovar::*sprite;
  void (FallingObjects::*tick)();
  const FallingObjects::Rule& rule;
  bool is_barrel;
};

const Object kObjects[] = {
    {"bomb", &Zennovar::bomb, &FallingObjects::Timer2Tick, FallingObjects::kBomb, false},
    {"fuel", &Zennovar::fuel, &FallingObjects::Timer3Tick, FallingObjects::kFuel, true},
    {"asteroid", &Zennovar::asteroid, &FallingObjects::Timer4Tick, FallingObjects::kAsteroid,
     false},
    {"comet", &Zennovar::comet, &FallingObjects::Timer5Tick, FallingObjects::kComet, false},
};

PictureBox& SpriteOf(PlayBench& bench, const Object& object) {
  return bench.window.*object.sprite;
}

void Tick(PlayBench& bench, const Object& object) {
  (bench.window.Falling.*object.tick)();
}

// Puts the sprite where its next fall brings its bottom edge to bottom_twips.
void PlaceForFall(PictureBox& sprite, const Object& object, float left, float bottom_twips) {
  sprite.SetLeft(left);
  sprite.SetTop(bottom_twips - sprite.Height() - object.rule.step_twips);
}

// How many contacts the object has made, read from the counter that its contact changes.
int Contacts(const PlayBench& bench, const Object& object) {
  return object.is_barrel ? static_cast<int>(ParseCounter(bench.Fuel())) - 3
                          : 3 - static_cast<int>(ParseCounter(bench.Lives()));
}

constexpr float kShipLeft = 5000, kShipTop = 10000;  // the ship is 2295 x 1815

// A contact re-enters the object; a case that means to count one contact must not have the
// re-entry land in the right band and make a second.
bool InRightBand(float left) {
  return left > kShipLeft && left <= kShipLeft + 2295;
}

TEST(FallingObjects, EachObjectFallsByItsStep) {
  for (const Object& object : kObjects) {
    PlayBench bench;
    PictureBox& sprite = SpriteOf(bench, object);
    const float top = sprite.Top();
    Tick(bench, object);
    EXPECT_EQ(sprite.Top(), top + object.rule.step_twips) << object.name;
  }
  EXPECT_EQ(FallingObjects::kBomb.step_twips, 300);
  EXPECT_EQ(FallingObjects::kFuel.step_twips, 150);
  EXPECT_EQ(FallingObjects::kAsteroid.step_twips, 200);
  EXPECT_EQ(FallingObjects::kComet.step_twips, 200);
}

TEST(FallingObjects, OnlyTheLeftEdgeInTheTwoBandsMakesContact) {
  const struct {
    float left;
    bool contact;
  } cases[] = {
      {3852.5f, true},   // d = 1147.5, the ship's half width
      {3852.0f, false},  // d = 1148
      {4999.0f, true},   //
      {5000.0f, false},  // the ship's Left itself: neither difference is above 0
      {5001.0f, true},   //
      {7295.0f, true},   // e = 2295, the ship's width
      {7296.0f, false},
  };
  for (const Object& object : kObjects) {
    for (const auto& c : cases) {
      PlayBench bench;
      const float reentry = bench.PeekLeft();
      ASSERT_FALSE(InRightBand(reentry));
      bench.PlaceShip(kShipLeft, kShipTop);
      PictureBox& sprite = SpriteOf(bench, object);
      PlaceForFall(sprite, object, c.left, 11000);
      Tick(bench, object);
      SCOPED_TRACE(std::string(object.name) + " at " + std::to_string(c.left));
      EXPECT_EQ(Contacts(bench, object), c.contact ? 1 : 0);
      if (c.contact) {
        // Every object, the comet included, re-enters at Top 1 over the full width.
        EXPECT_EQ(sprite.Top(), 1);
        EXPECT_EQ(sprite.Left(), reentry);
      } else {
        EXPECT_EQ(sprite.Top(), 11000 - sprite.Height());
        EXPECT_EQ(sprite.Left(), c.left);
      }
    }
  }
}

TEST(FallingObjects, TheBottomEdgeMustLieWithinTheShipsHeightBothEndsIncluded) {
  const struct {
    float bottom;
    bool contact;
  } cases[] = {
      {kShipTop - 1, false},
      {kShipTop, true},
      {kShipTop + 1815, true},
      {kShipTop + 1816, false},
  };
  for (const Object& object : kObjects) {
    for (const auto& c : cases) {
      PlayBench bench;
      ASSERT_FALSE(InRightBand(bench.PeekLeft()));
      bench.PlaceShip(kShipLeft, kShipTop);
      PlaceForFall(SpriteOf(bench, object), object, kShipLeft - 1000, c.bottom);
      Tick(bench, object);
      EXPECT_EQ(Contacts(bench, object), c.contact ? 1 : 0) << object.name << " " << c.bottom;
    }
  }
}

TEST(FallingObjects, TheBottomEdgeIsRoundedToSinglePrecisionBeforeItIsCompared) {
  PlayBench bench;
  ASSERT_FALSE(InRightBand(bench.PeekLeft()));
  bench.PlaceShip(kShipLeft, kShipTop);
  // 2535 + 7464.99951171875 lies half a single-precision step below 10000 and rounds (to even)
  // up to the ship's top edge; added up in double precision it would stay below it.
  bench.window.bomb.SetLeft(kShipLeft - 1000);
  bench.window.bomb.SetTop(7165.0f - 0x1p-11f);
  bench.window.Falling.Timer2Tick();
  EXPECT_EQ(bench.Lives(), "2");
}

TEST(FallingObjects, FallingOutAtExactlyTheWindowsHeightReentersAboveOneTwipLessDoesNot) {
  constexpr float kHeight = 1080 * 15;
  for (const Object& object : kObjects) {
    for (const float top_after_fall : {kHeight, kHeight - 1}) {
      PlayBench bench;
      bench.PlaceShip(kShipLeft, kShipTop);
      PictureBox& sprite = SpriteOf(bench, object);
      sprite.SetLeft(300);
      sprite.SetTop(top_after_fall - object.rule.step_twips);
      const std::string fuel_before = bench.Fuel();
      Tick(bench, object);
      SCOPED_TRACE(std::string(object.name) + " falling to " + std::to_string(top_after_fall));
      if (top_after_fall < kHeight) {
        EXPECT_EQ(sprite.Top(), top_after_fall);
        EXPECT_EQ(sprite.Left(), 300);
        EXPECT_EQ(bench.Fuel(), fuel_before);
        continue;
      }
      // The comet slides in from above: its bottom edge stands at 1 twip.
      EXPECT_EQ(sprite.Top(), object.rule.fall_out_above_view ? 1 - sprite.Height() : 1);
      EXPECT_EQ(sprite.Left(), bench.NextLeft(object.is_barrel ? 1000 : 0));
      EXPECT_EQ(bench.Fuel(), object.is_barrel ? "2" : "3");  // a missed barrel costs fuel
      EXPECT_EQ(bench.Lives(), "3");
    }
  }
  EXPECT_TRUE(FallingObjects::kComet.fall_out_above_view);
  EXPECT_FALSE(FallingObjects::kBomb.fall_out_above_view ||
               FallingObjects::kFuel.fall_out_above_view ||
               FallingObjects::kAsteroid.fall_out_above_view);
}

TEST(FallingObjects, TheBarrelKeepsClearOfTheRightEdgeOnlyAfterFallingOut) {
  PlayBench bench;
  const float width = bench.display.Width();
  PictureBox& barrel = bench.window.fuel;
  bench.PlaceShip(kShipLeft, kShipTop);

  // A draw near 1 tells the two ranges apart: r x (W - 1000) + 1 against r x W + 1.
  bench.SkipToDrawAtLeast(0.99f);
  barrel.SetTop(bench.display.Height());
  bench.window.Falling.Timer3Tick();
  const float after_fall_out = bench.NextLeft(1000);
  EXPECT_EQ(barrel.Left(), after_fall_out);
  EXPECT_LE(barrel.Left(), width - 1000);
  EXPECT_GE(barrel.Left(), width * 0.99f - 1000);

  bench.SkipToDrawAtLeast(0.99f);
  PlaceForFall(barrel, kObjects[1], kShipLeft + 100, kShipTop + 100);
  bench.window.Falling.Timer3Tick();
  EXPECT_EQ(bench.Fuel(), "3");  // one miss, one catch
  const float after_contact = bench.NextLeft();
  EXPECT_EQ(barrel.Left(), after_contact);
  EXPECT_GT(barrel.Left(), width - 1000);
  EXPECT_LE(barrel.Left(), width);
}

TEST(FallingObjects, ALeftBandContactReenteringIntoTheRightBandCountsTwiceInOneTick) {
  for (const Object& object : kObjects) {
    PlayBench bench;
    // Stand the ship so that the first re-entry lands 100 twips right of its Left.
    const float first_reentry = bench.PeekLeft();
    bench.PlaceShip(first_reentry - 100, kShipTop);
    PictureBox& sprite = SpriteOf(bench, object);
    PlaceForFall(sprite, object, first_reentry - 600, kShipTop + 500);
    bench.trace.lines.clear();
    Tick(bench, object);
    SCOPED_TRACE(object.name);
    EXPECT_EQ(Contacts(bench, object), 2);
    EXPECT_EQ(bench.NextLeft(), first_reentry);
    EXPECT_EQ(sprite.Left(), bench.NextLeft());
    EXPECT_EQ(sprite.Top(), 1);
    EXPECT_EQ(bench.trace.Count(std::string("move ") + object.name), 5u);  // fall, 2 x 2 re-entry
  }
}

TEST(FallingObjects, AnObjectSentBackToTheTopIsTestedAtItsNewPlace) {
  PlayBench bench;
  const float reentry = bench.PeekLeft();
  // The ship moved up so far that the re-entered bomb's bottom edge (1 + 2535) is within it.
  bench.PlaceShip(reentry - 100, 1000);
  bench.window.bomb.SetTop(bench.display.Height() - 300);
  bench.window.Falling.Timer2Tick();
  EXPECT_EQ(bench.Lives(), "2");
  EXPECT_EQ(bench.NextLeft(), reentry);
  EXPECT_EQ(bench.window.bomb.Left(), bench.NextLeft());
}

TEST(FallingObjects, AMissedBarrelCostsFuelBeforeItGoesBackToTheTop) {
  PlayBench bench;
  bench.window.fuel.SetTop(bench.display.Height() - 150);
  bench.trace.lines.clear();
  bench.window.Falling.Timer3Tick();
  const auto texts = bench.trace.Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "move fuel 12240 16200");
  EXPECT_EQ(texts[1], "label Label4 2");
  EXPECT_EQ(texts[2], "move fuel 12240 1");
  EXPECT_EQ(texts[3].rfind("move fuel ", 0), 0u);
}

TEST(FallingObjects, AnEndingInsideTheTickLeavesTheObjectWhereItIs) {
  const struct {
    const char* name;
    const char* lives;
    const char* fuel;
    bool contact;  // or a fall-out
    const Object& object;
    const char* message;
  } cases[] = {
      {"last life", "1", "3", true, kObjects[0], Scoring::kLivesGoneMessage},
      {"last fuel", "3", "0", false, kObjects[1], Scoring::kFuelGoneMessage},
      {"tenth life", "9", "29", true, kObjects[1], Scoring::kWonMessage},
  };
  for (const auto& c : cases) {
    PlayBench bench;
    bench.window.Label1.SetText(c.lives);
    bench.window.Label4.SetText(c.fuel);
    // In the left band, with a first re-entry that would make a second contact.
    const float reentry = bench.PeekLeft();
    bench.PlaceShip(reentry - 100, kShipTop);
    PictureBox& sprite = SpriteOf(bench, c.object);
    if (c.contact) {
      PlaceForFall(sprite, c.object, reentry - 600, kShipTop + 500);
    } else {
      sprite.SetLeft(reentry - 600);
      sprite.SetTop(bench.display.Height());
    }
    const float left = sprite.Left(), top = sprite.Top() + c.object.rule.step_twips;
    EXPECT_THROW(Tick(bench, c.object), ProgramEnded) << c.name;
    ASSERT_EQ(bench.display.shown.size(), 1u) << c.name;
    EXPECT_EQ(bench.display.shown[0].text, c.message) << c.name;
    EXPECT_EQ(bench.display.ended, 1) << c.name;
    EXPECT_EQ(sprite.Left(), left) << c.name;
    EXPECT_EQ(sprite.Top(), top) << c.name;
  }
}

}  // namespace
}  // namespace zen
