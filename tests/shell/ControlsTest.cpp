/*
 * Checks how keys and the pointer move the ship, first by calling the window's handlers after
 * loading, then with timed input through the event loop. An arrow key shifts the ship by 1000
 * twips and the pointer sets its horizontal place; neither stops at the screen's edge. In the
 * loop, input that arrives while the question is open is lost, not kept for later.
 */
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "ui/KeyCode.h"

namespace zen {
namespace {

using testing::GameHarness;

struct Controls : ::testing::Test {
  // The run stops at 1000 ms, before the intro's first tick, so no message is open when a test
  // calls the handlers.
  GameHarness game{testing::kAllSoundFiles, 1024, 768, 1000};
  Zennovar& window = game.window();
  void SetUp() override { game.Run(); }  // Load has placed the ship at 6532.5, 9705
};

TEST_F(Controls, KeysMoveTheShipByTheirStepWithoutBounds) {
  const struct {
    float left, top;
    int key;
    bool shift;
    float new_left, new_top;
  } cases[] = {
      {500, 9705, key::kLeft, false, -500, 9705},
      {-500, 9705, key::kLeft, false, -1500, 9705},
      {6532.5f, 9705, key::kUp, false, 6532.5f, 8705},
      {6532.5f, 500, key::kUp, false, 6532.5f, -500},
      {6532.5f, 9705, key::kRight, true, 7532.5f, 9705},  // Shift changes nothing
      {15000, 9705, key::kRight, false, 16000, 9705},
      {6532.5f, 11000, key::kDown, false, 6532.5f, 12000},
      {6532.5f, 9705, 'A', false, 6532.5f, 9705},
      {6532.5f, 9705, key::kEnter, false, 6532.5f, 9705},
      {6532.5f, 9705, key::kSpace, false, 6532.5f, 9705},
  };
  for (const auto& c : cases) {
    // Both coordinates are set again for each row, as the row before has moved the ship.
    window.gg.SetLeft(c.left);
    window.gg.SetTop(c.top);
    window.KeyDown(c.key, c.shift);
    EXPECT_EQ(window.gg.Left(), c.new_left) << "key " << c.key << " from " << c.left;
    EXPECT_EQ(window.gg.Top(), c.new_top) << "key " << c.key << " from " << c.top;
  }
}

TEST_F(Controls, ThePointerCentresTheShipAndKeepsItsHeight) {
  // The ship's box is 2295 twips wide, so its Left is x less 1147.5: 7680 gives 6532.5.
  const struct {
    float x, left;
  } cases[] = {{0, -1147.5f}, {7680, 6532.5f}, {15360, 14212.5f}, {100000, 98852.5f}};
  // Raises the ship from 9705 to 8705 first, so the checks below tell a kept height from one reset
  // to the loading position or taken from the pointer's 12345.
  window.KeyDown(key::kUp, false);
  for (const auto& c : cases) {
    window.MouseMove(c.x, 12345);
    EXPECT_EQ(window.gg.Left(), c.left) << c.x;
    EXPECT_EQ(window.gg.Top(), 8705) << c.x;
  }
}

TEST_F(Controls, EscEndsTheProgramAtOnce) {
  EXPECT_THROW(window.KeyDown(key::kEscape, false), ProgramEnded);
  EXPECT_EQ(game.trace.lines.back().text, "end");
}

TEST(ControlsInTheLoop, InputReachesTheShipDuringTheIntroAndNotWhileTheQuestionIsOpen) {
  GameHarness game;
  game.Mouse(3000, 3000);
  game.Key(4000, key::kUp);
  game.Mouse(11000, 9000);  // the question is open
  game.Key(11500, key::kDown);
  game.Ok(12000);
  game.Mouse(12500, 5000);
  game.Key(13000, key::kEscape);
  game.Run();
  const auto moves = game.trace.Starting("move gg");
  // Two moves come from loading and three from input. The pointer at 11000 and the key at 11500
  // leave no move, even after the answer at 12000.
  ASSERT_EQ(moves.size(), 5u);
  EXPECT_EQ(moves[2].text, "move gg 1852.5 9705");
  EXPECT_EQ(moves[3].text, "move gg 1852.5 8705");
  EXPECT_EQ(moves[4].text, "move gg 3852.5 8705");
  EXPECT_EQ(moves[4].t, 12500);
}

}  // namespace
}  // namespace zen
