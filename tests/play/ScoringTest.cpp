/*
 * Drives the window's scoring calls directly on a PlayRig and checks the counter labels, the trace
 * lines and the recorded messages. The counters live as text in Label1 (lives) and Label4 (fuel),
 * so a test sets its starting state with SetText. An ending first shows its message and then
 * throws ProgramEnded through the calls on the stack. The nested tests use the while_open hook to
 * score again while a message is open, so an inner call counts before the outer one resumes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/GameWindow.h"
#include "play/PlayRig.h"
#include "play/Scoring.h"
#include "sound/SoundChannels.h"

namespace zen {
namespace {

using testing::PlayRig;

// Has the music but neither effect, so a hit or a catch opens a missing-file message in the middle
// of its own work.
const std::set<std::string> kNoEffects{"zennovar.dat"};

// h: a hit, c: a catch, m: a missed barrel.
void Step(PlayRig& rig, char step) {
  Scoring& score = rig.window.Score;
  if (step == 'h') score.LoseLife();
  if (step == 'c') score.CollectFuel();
  if (step == 'm') score.LoseFuel();
}

TEST(Scoring, CountersAndEndings) {
  // Lives and fuel before, the steps, then both counters after. For "cmhc" from 3/3 the fuel goes
  // 4, 3, 3, 4 and the one hit leaves 2 lives.
  const struct {
    const char* lives;
    const char* fuel;
    const char* steps;
    const char* lives_after;
    const char* fuel_after;
    const char* ending;  // shown by the last step, which then ends the program
  } cases[] = {
      {"3", "3", "hh", "1", "3", nullptr},
      {"3", "3", "hhh", "0", "3", Scoring::kLivesGoneMessage},  // the third hit ends
      {"0", "3", "h", "-1", "3", Scoring::kLivesGoneMessage},   // below 0 ends as well
      {"3", "1", "m", "3", "0", nullptr},                       // fuel 0 plays on
      {"3", "1", "mm", "3", "-1", Scoring::kFuelGoneMessage},
      {"3", "3", "c", "3", "4", nullptr},
      {"3", "28", "c", "3", "29", nullptr},
      {"3", "29", "c", "4", "1", nullptr},  // 30 buys a life and drops back to 1
      {"9", "29", "c", "10", "1", Scoring::kWonMessage},
      {"10", "5", "c", "10", "6", Scoring::kWonMessage},  // the win test runs at every catch
      {"9", "28", "c", "9", "29", nullptr},
      {"3", "3", "cmhc", "2", "4", nullptr},
  };
  for (const auto& c : cases) {
    PlayRig rig;
    rig.window.Label1.SetText(c.lives);
    rig.window.Label4.SetText(c.fuel);
    const std::string steps = c.steps;
    SCOPED_TRACE(std::string(c.lives) + "/" + c.fuel + " then " + steps);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // Just the last step may end the program. In "hhh" the hits that leave 2 and 1 lives must
      // return normally, and the one that reaches 0 must throw.
      const bool last = i + 1 == steps.size();
      if (last && c.ending != nullptr) {
        EXPECT_THROW(Step(rig, steps[i]), ProgramEnded);
      } else {
        ASSERT_NO_THROW(Step(rig, steps[i]));
      }
    }
    EXPECT_EQ(rig.Lives(), c.lives_after);
    EXPECT_EQ(rig.Fuel(), c.fuel_after);
    if (c.ending != nullptr) {
      ASSERT_EQ(rig.display.shown.size(), 1u);
      EXPECT_EQ(rig.display.shown[0].text, c.ending);
      EXPECT_EQ(rig.display.shown[0].title, kApplicationTitle);
      EXPECT_EQ(rig.display.ended, 1);
    } else {
      EXPECT_TRUE(rig.display.shown.empty());
      EXPECT_EQ(rig.display.ended, 0);
    }
    // The sounds are counted over all steps, the ending one included: "hhh" expects three plays,
    // so the last hit still sounds before the program ends.
    const auto count = [&](char step) {
      return static_cast<std::size_t>(std::count(steps.begin(), steps.end(), step));
    };
    EXPECT_EQ(rig.trace.Count("media MMControl3 play zennova1.dat"), count('h'));
    EXPECT_EQ(rig.trace.Count("media MMControl2 play zennova2.dat"), count('c'));
  }
}

TEST(Scoring, StepsComeInTheirOrder) {
  // A hit takes the life before its sound, while a catch plays its sound before it counts. From 29
  // the catch writes 30 first, then the fourth life, then fuel 1, so the label briefly holds 30.
  const struct {
    char step;
    const char* fuel;
    std::vector<std::string> trace;
  } cases[] = {
      {'h',
       "3",
       {"label Label1 2", "media MMControl3 open zennova1.dat",
        "media MMControl3 play zennova1.dat"}},
      {'c',
       "29",
       {"media MMControl2 open zennova2.dat", "media MMControl2 play zennova2.dat",
        "label Label4 30", "label Label1 4", "label Label4 1"}},
      {'m', "3", {"label Label4 2"}},
  };
  for (const auto& c : cases) {
    PlayRig rig;
    rig.window.Label4.SetText(c.fuel);
    // Drops what the setup recorded, so the comparison sees the step's own lines alone.
    rig.trace.lines.clear();
    Step(rig, c.step);
    EXPECT_EQ(rig.trace.Texts(), c.trace) << c.step;
  }
}

TEST(Scoring, AMissingSoundIsReportedAfterTheHitAndBeforeTheCatchCounts) {
  const struct {
    char step;
    const char* file;
    const char* lives_while_open;
    const char* fuel_while_open;
  } cases[] = {
      {'h', SoundChannels::kHitFile, "2", "3"},
      {'c', SoundChannels::kPickupFile, "3", "3"},
  };
  for (const auto& c : cases) {
    PlayRig rig(kNoEffects);
    std::string lives_while_open, fuel_while_open;
    // Samples both labels at the moment the message is open, which shows whether the step has
    // already counted.
    rig.display.while_open = [&](const testing::ScriptedDisplay::Shown&) {
      lives_while_open = rig.Lives();
      fuel_while_open = rig.Fuel();
    };
    Step(rig, c.step);
    ASSERT_EQ(rig.display.shown.size(), 1u);
    EXPECT_EQ(rig.display.shown[0].text, SoundChannels::MissingFileMessage(c.file));
    EXPECT_EQ(rig.display.shown[0].title, "Error");
    // The hit has already taken its life (2), but the catch still shows the old fuel (3); its
    // count comes after the dismissal.
    EXPECT_EQ(lives_while_open, c.lives_while_open) << c.step;
    EXPECT_EQ(fuel_while_open, c.fuel_while_open) << c.step;
    // With the file missing, no command reaches any channel, not even an open.
    EXPECT_EQ(rig.trace.Count("media"), 0u);
  }
  PlayRig rig(std::set<std::string>{});
  Step(rig, 'm');
  EXPECT_TRUE(rig.display.shown.empty());  // a miss has no sound to miss
  EXPECT_EQ(rig.Fuel(), "2");
}

TEST(Scoring, HitsNestedBehindMissingSoundMessagesEndAtTheFirstLossTestThatRuns) {
  PlayRig rig(kNoEffects);
  rig.window.Label1.SetText("2");
  // Each hit's message stays open while two more hits arrive on top of it.
  rig.display.while_open = [&](const testing::ScriptedDisplay::Shown&) {
    // The open message is already in the list when this runs, so messages 1 and 2 each bring
    // another hit, while the third and the ending's own box bring none.
    if (rig.display.shown.size() < 3) rig.window.Score.LoseLife();
  };
  rig.trace.lines.clear();
  EXPECT_THROW(rig.window.Score.LoseLife(), ProgramEnded);
  EXPECT_EQ(rig.Lives(), "-1");
  // All three lives go, 2 to -1, before any loss test runs. The innermost hit tests first, finds
  // -1 and throws, so the two hits beneath never reach their own tests.
  EXPECT_EQ(rig.trace.Texts(),
            (std::vector<std::string>{"label Label1 1", "label Label1 0", "label Label1 -1"}));
  // Three missing-sound messages and a single ending.
  ASSERT_EQ(rig.display.shown.size(), 4u);
  EXPECT_EQ(rig.display.shown[3].text, Scoring::kLivesGoneMessage);
  EXPECT_EQ(rig.display.ended, 1);
}

TEST(Scoring, AnEndingInANestedCallEndsWithoutReturningToTheCallsBeneath) {
  PlayRig rig;
  // From 0 the first miss gives -1, which is already an ending; its message is open when the
  // second miss makes it -2.
  rig.window.Label4.SetText("0");
  // The barrel that brought the ending is still out of view at the next tick: a second miss.
  rig.display.while_open = [&](const testing::ScriptedDisplay::Shown&) {
    if (rig.display.shown.size() < 2) rig.window.Score.LoseFuel();
  };
  EXPECT_THROW(rig.window.Score.LoseFuel(), ProgramEnded);
  EXPECT_EQ(rig.Fuel(), "-2");
  ASSERT_EQ(rig.display.shown.size(), 2u);
  EXPECT_EQ(rig.display.shown[0].text, Scoring::kFuelGoneMessage);
  EXPECT_EQ(rig.display.shown[1].text, Scoring::kFuelGoneMessage);
  // Two ending messages but one EndProgram: the inner call's throw passes through the outer call
  // before that one gets to its own.
  EXPECT_EQ(rig.display.ended, 1);
}

TEST(Scoring, CatchesNestedBehindMissingSoundMessagesCountOnceEachIsDismissed) {
  PlayRig rig(kNoEffects);
  rig.window.Label1.SetText("9");
  // Two short of 30, so that it takes both catches to buy the life, and with 9 lives that purchase
  // also wins.
  rig.window.Label4.SetText("28");
  std::vector<std::string> fuel_at_each_message;
  rig.display.while_open = [&](const testing::ScriptedDisplay::Shown&) {
    fuel_at_each_message.push_back(rig.Fuel());
    if (rig.display.shown.size() < 2) rig.window.Score.CollectFuel();
  };
  // The nested catch takes the fuel to 29; the outer one, dismissed last, buys the tenth life.
  EXPECT_THROW(rig.window.Score.CollectFuel(), ProgramEnded);
  // Both missing-sound messages see 28 because neither catch has counted yet. The third entry is
  // the winning message, shown after 30 was exchanged for a life and fuel 1.
  EXPECT_EQ(fuel_at_each_message, (std::vector<std::string>{"28", "28", "1"}));
  EXPECT_EQ(rig.Lives(), "10");
  EXPECT_EQ(rig.Fuel(), "1");
  ASSERT_EQ(rig.display.shown.size(), 3u);
  EXPECT_EQ(rig.display.shown[2].text, Scoring::kWonMessage);
}

}  // namespace
}  // namespace zen
