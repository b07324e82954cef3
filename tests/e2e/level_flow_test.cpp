// The level road on stand-in data through the headless driver, with the debug keys on: level
// start, its prompt, the fade into play, the stage complete panel into level 2, and the debug
// game over into the score sequence.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver_run.h"

namespace {

class LevelFlow : public TDriverRun {};

TEST_F(LevelFlow, LevelOneLeadsIntoLevelTwoWithLivesLostOnTheWayUntilTheGameIsOver) {
  WriteFile("console.ini", "1\n");
  const int rc = Run(
      "start 1 1\n"
      "expect GameState gsLevelStart\n"
      "expect PressAnyKeyPrompt 0\n"
      // The fade from black (2 s, ending on the 101st tick) and the level's pictures come first.
      "tick 101 20\n"
      "expect PressAnyKeyPrompt 0\n"
      "until PressAnyKeyPrompt 1 2000 20\n"
      "screenshot level_start.png\n"
      "key down Space\n"
      "tick 1 20\n"
      "key up Space\n"
      "expect FadingOut 1\n"
      // 2 s of fade at 20 ms, float(0.02) falling just short of 0.02 each tick.
      "tick 100 20\n"
      "expect GameState gsLevelStart\n"
      "tick 1 20\n"
      "expect GameState gsPlaying\n"
      "expect FadingIn 1\n"
      // The fade-in and the arrival at the capped frame time of play (single(0.0142857) s a
      // tick, a little under 1/70): the fade ends on the 141st tick, the hero shows 56 ticks
      // later and takes input 15 after that.
      "tick 197 20\n"
      "expect HeroVisible 0\n"
      "tick 1 20\n"
      "expect HeroVisible 1\n"
      "tick 14 20\n"
      "expect HeroInput 0\n"
      "tick 1 20\n"
      "expect HeroInput 1\n"
      // A life lost: the new hero stands at the start (the respawn point of this map) with
      // the camera placed for him: the map's left end, its bottom at the screen's bottom.
      "key down End\n"
      "tick 1 20\n"
      "key up End\n"
      "tick 1 20\n"
      "expect GameState gsLostLife\n"
      "until Lives 2 1000 20\n"
      "tick 1 20\n"
      "expect GameState gsPlaying\n"
      "expect HeroAlive 1\n"
      "expect RespawnX 150\n"
      "expect HeroX 150\n"
      "expect CameraX 0\n"
      "expect CameraY -300\n"
      "tick 1 20\n"
      // A key's release reaches the game on the pass after it is fed.
      "key down P\n"
      "key up P\n"
      "tick 2 20\n"
      "expect GameState gsPause\n"
      "key down P\n"
      "key up P\n"
      "tick 3 20\n"
      "expect GameState gsPlaying\n"
      "expect HeroAlive 1\n"
      "expect Lives 2\n"
      "key down Z\n"
      "key up Z\n"
      "tick 2 20\n"
      "expect GameState gsStageComplete\n"
      "until Gui.b_stagecomplete_next.Visible 1 1000 20\n"
      "expect Gui.sc_score.Text 0\n"
      // The stand-in level 1 holds seven fruits, none of them taken here.
      "expect Gui.sc_fruits.Text 0/7\n"
      "expect Gui.scompl_1.Text Уровень Пройден\n"
      "key down Enter\n"
      "tick 1 20\n"
      "key up Enter\n"
      "tick 140 20\n"
      "expect GameState gsStageComplete\n"
      "tick 1 20\n"
      "expect GameState gsLevelStart\n"
      "expect CurrentLevel 2\n"
      "until PressAnyKeyPrompt 1 2000 20\n"
      "key down A\n"
      "tick 1 20\n"
      "key up A\n"
      "until GameState gsPlaying 200 20\n"
      "until HeroInput 1 300 20\n"
      "key down End\n"
      "key up End\n"
      "until Lives 1 1000 20\n"
      "until HeroAlive 1 10 20\n"
      "key down End\n"
      "key up End\n"
      "until GameState gsGameOver 1000 20\n"
      "expect Lives 0\n"
      "expect GameOver 1\n"
      // Enter leads on only after 1 s of capped frame time (71 ticks, the cap being under 1/70).
      "tick 60 20\n"
      "key down Enter\n"
      "key up Enter\n"
      "tick 30 20\n"
      "expect GameState gsGameOver\n"
      "key down Enter\n"
      "key up Enter\n"
      "tick 30 20\n"
      "expect GameState gsYourScore\n");
  ASSERT_EQ(rc, 0) << Out << Err;
  EXPECT_TRUE(Exists("level_start.png"));
}

}  // namespace
