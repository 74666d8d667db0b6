#include <gtest/gtest.h>

#include <string>

#include "common/CounterText.h"
#include "play/FallingObjects.h"
#include "play/PlayRig.h"
#include "play/Scoring.h"

namespace zen {
namespace {

using testing::PlayRig;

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

PictureBox& SpriteOf(PlayRig& rig, const Object& object) {
  return rig.window.*object.sprite;
}

void Tick(PlayRig& rig, const Object& object) {
  (rig.window.Falling.*object.tick)();
}

// Puts the sprite where its next fall brings its bottom edge to bottom_twips.
void PlaceForFall(PictureBox& sprite, const Object& object, float left, float bottom_twips) {
  sprite.SetLeft(left);
  sprite.SetTop(bottom_twips - sprite.Height() - object.rule.step_twips);
}

// How many contacts the object has made, read from the counter that its contact changes.
int Contacts(const PlayRig& rig, const Object& object) {
  return object.is_barrel ? static_cast<int>(ParseCounter(rig.Fuel())) - 3
                          : 3 - static_cast<int>(ParseCounter(rig.Lives()));
}

constexpr float kShipLeft = 5000, kShipTop = 10000;  // the ship is 2295 x 1815

// A contact re-enters the object; a case that means to count one contact must not have the
// re-entry land in the right band and make a second.
bool InRightBand(float left) {
  return left > kShipLeft && left <= kShipLeft + 2295;
}

TEST(FallingObjects, EachObjectFallsByItsStep) {
  for (const Object& object : kObjects) {
    PlayRig rig;
    PictureBox& sprite = SpriteOf(rig, object);
    const float top = sprite.Top();
    Tick(rig, object);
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
      PlayRig rig;
      const float reentry = rig.PeekLeft();
      ASSERT_FALSE(InRightBand(reentry));
      rig.PlaceShip(kShipLeft, kShipTop);
      PictureBox& sprite = SpriteOf(rig, object);
      PlaceForFall(sprite, object, c.left, 11000);
      Tick(rig, object);
      SCOPED_TRACE(std::string(object.name) + " at " + std::to_string(c.left));
      EXPECT_EQ(Contacts(rig, object), c.contact ? 1 : 0);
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
      PlayRig rig;
      ASSERT_FALSE(InRightBand(rig.PeekLeft()));
      rig.PlaceShip(kShipLeft, kShipTop);
      PlaceForFall(SpriteOf(rig, object), object, kShipLeft - 1000, c.bottom);
      Tick(rig, object);
      EXPECT_EQ(Contacts(rig, object), c.contact ? 1 : 0) << object.name << " " << c.bottom;
    }
  }
}

TEST(FallingObjects, TheBottomEdgeIsRoundedToSinglePrecisionBeforeItIsCompared) {
  PlayRig rig;
  ASSERT_FALSE(InRightBand(rig.PeekLeft()));
  rig.PlaceShip(kShipLeft, kShipTop);
  // 2535 + 7464.99951171875 lies half a single-precision step below 10000 and rounds (to even)
  // up to the ship's top edge; added up in double precision it would stay below it.
  rig.window.bomb.SetLeft(kShipLeft - 1000);
  rig.window.bomb.SetTop(7165.0f - 0x1p-11f);
  rig.window.Falling.Timer2Tick();
  EXPECT_EQ(rig.Lives(), "2");
}

TEST(FallingObjects, FallingOutAtExactlyTheWindowsHeightReentersAboveOneTwipLessDoesNot) {
  constexpr float kHeight = 1080 * 15;
  for (const Object& object : kObjects) {
    for (const float top_after_fall : {kHeight, kHeight - 1}) {
      PlayRig rig;
      rig.PlaceShip(kShipLeft, kShipTop);
      PictureBox& sprite = SpriteOf(rig, object);
      sprite.SetLeft(300);
      sprite.SetTop(top_after_fall - object.rule.step_twips);
      const std::string fuel_before = rig.Fuel();
      Tick(rig, object);
      SCOPED_TRACE(std::string(object.name) + " falling to " + std::to_string(top_after_fall));
      if (top_after_fall < kHeight) {
        EXPECT_EQ(sprite.Top(), top_after_fall);
        EXPECT_EQ(sprite.Left(), 300);
        EXPECT_EQ(rig.Fuel(), fuel_before);
        continue;
      }
      // The comet slides in from above: its bottom edge stands at 1 twip.
      EXPECT_EQ(sprite.Top(), object.rule.fall_out_above_view ? 1 - sprite.Height() : 1);
      EXPECT_EQ(sprite.Left(), rig.NextLeft(object.is_barrel ? 1000 : 0));
      EXPECT_EQ(rig.Fuel(), object.is_barrel ? "2" : "3");  // a missed barrel costs fuel
      EXPECT_EQ(rig.Lives(), "3");
    }
  }
  EXPECT_TRUE(FallingObjects::kComet.fall_out_above_view);
  EXPECT_FALSE(FallingObjects::kBomb.fall_out_above_view ||
               FallingObjects::kFuel.fall_out_above_view ||
               FallingObjects::kAsteroid.fall_out_above_view);
}

TEST(FallingObjects, TheBarrelKeepsClearOfTheRightEdgeOnlyAfterFallingOut) {
  PlayRig rig;
  const float width = rig.display.Width();
  PictureBox& barrel = rig.window.fuel;
  rig.PlaceShip(kShipLeft, kShipTop);

  // A draw near 1 tells the two ranges apart: r x (W - 1000) + 1 against r x W + 1.
  rig.SkipToDrawAtLeast(0.99f);
  barrel.SetTop(rig.display.Height());
  rig.window.Falling.Timer3Tick();
  const float after_fall_out = rig.NextLeft(1000);
  EXPECT_EQ(barrel.Left(), after_fall_out);
  EXPECT_LE(barrel.Left(), width - 1000);
  EXPECT_GE(barrel.Left(), width * 0.99f - 1000);

  rig.SkipToDrawAtLeast(0.99f);
  PlaceForFall(barrel, kObjects[1], kShipLeft + 100, kShipTop + 100);
  rig.window.Falling.Timer3Tick();
  EXPECT_EQ(rig.Fuel(), "3");  // one miss, one catch
  const float after_contact = rig.NextLeft();
  EXPECT_EQ(barrel.Left(), after_contact);
  EXPECT_GT(barrel.Left(), width - 1000);
  EXPECT_LE(barrel.Left(), width);
}

TEST(FallingObjects, ALeftBandContactReenteringIntoTheRightBandCountsTwiceInOneTick) {
  for (const Object& object : kObjects) {
    PlayRig rig;
    // Stand the ship so that the first re-entry lands 100 twips right of its Left.
    const float first_reentry = rig.PeekLeft();
    rig.PlaceShip(first_reentry - 100, kShipTop);
    PictureBox& sprite = SpriteOf(rig, object);
    PlaceForFall(sprite, object, first_reentry - 600, kShipTop + 500);
    rig.trace.lines.clear();
    Tick(rig, object);
    SCOPED_TRACE(object.name);
    EXPECT_EQ(Contacts(rig, object), 2);
    EXPECT_EQ(rig.NextLeft(), first_reentry);
    EXPECT_EQ(sprite.Left(), rig.NextLeft());
    EXPECT_EQ(sprite.Top(), 1);
    EXPECT_EQ(rig.trace.Count(std::string("move ") + object.name), 5u);  // fall, 2 x 2 re-entry
  }
}

TEST(FallingObjects, AnObjectSentBackToTheTopIsTestedAtItsNewPlace) {
  PlayRig rig;
  const float reentry = rig.PeekLeft();
  // The ship moved up so far that the re-entered bomb's bottom edge (1 + 2535) is within it.
  rig.PlaceShip(reentry - 100, 1000);
  rig.window.bomb.SetTop(rig.display.Height() - 300);
  rig.window.Falling.Timer2Tick();
  EXPECT_EQ(rig.Lives(), "2");
  EXPECT_EQ(rig.NextLeft(), reentry);
  EXPECT_EQ(rig.window.bomb.Left(), rig.NextLeft());
}

TEST(FallingObjects, AMissedBarrelCostsFuelBeforeItGoesBackToTheTop) {
  PlayRig rig;
  rig.window.fuel.SetTop(rig.display.Height() - 150);
  rig.trace.lines.clear();
  rig.window.Falling.Timer3Tick();
  const auto texts = rig.trace.Texts();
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
    PlayRig rig;
    rig.window.Label1.SetText(c.lives);
    rig.window.Label4.SetText(c.fuel);
    // In the left band, with a first re-entry that would make a second contact.
    const float reentry = rig.PeekLeft();
    rig.PlaceShip(reentry - 100, kShipTop);
    PictureBox& sprite = SpriteOf(rig, c.object);
    if (c.contact) {
      PlaceForFall(sprite, c.object, reentry - 600, kShipTop + 500);
    } else {
      sprite.SetLeft(reentry - 600);
      sprite.SetTop(rig.display.Height());
    }
    const float left = sprite.Left(), top = sprite.Top() + c.object.rule.step_twips;
    EXPECT_THROW(Tick(rig, c.object), ProgramEnded) << c.name;
    ASSERT_EQ(rig.display.shown.size(), 1u) << c.name;
    EXPECT_EQ(rig.display.shown[0].text, c.message) << c.name;
    EXPECT_EQ(rig.display.ended, 1) << c.name;
    EXPECT_EQ(sprite.Left(), left) << c.name;
    EXPECT_EQ(sprite.Top(), top) << c.name;
  }
}

}  // namespace
}  // namespace zen
