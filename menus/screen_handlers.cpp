// The per-state handler table of the state machine. Each screen's own code puts its enter,
// update and leave handlers here as it is built.
#include "menus/choose_level.h"
#include "menus/console.h"
#include "menus/game_menu.h"
#include "menus/high_scores.h"
#include "menus/logo_story.h"
#include "menus/main_menu.h"
#include "menus/options.h"
#include "menus/player_screens.h"
#include "menus/score_sequence.h"
#include "menus/share_screen.h"
#include "menus/play_screens.h"

void TGameMenu::InstallHandlers() {
  for (int i = 0; i < kScreenStateCount; ++i) {
    Handlers[i] = {};
    const auto s = static_cast<TScreenState>(i);
    if (s == gsNone || s == gsReserved10 || s == gsReserved15 || s == gsResumeDelay) continue;
    // Minimal update for screens not built yet: show their scene and nothing more.
    Handlers[i].Update = [] { RenderAndPresent(); };
  }
  Handlers[gsLoading].Enter = [this] { EnterLoading(); };
  Handlers[gsLoading].Update = [this] { UpdateLoading(); };
  InstallMainMenuHandlers(*this);
  InstallPlayerScreenHandlers(*this);
  InstallHighScoreHandlers(*this);
  InstallOptionsHandlers(*this);
  InstallLogoStoryHandlers(*this);
  InstallChooseLevelHandlers(*this);
  InstallScoreSequenceHandlers(*this);
  InstallShareScreenHandlers(*this);
  InstallConsoleHandlers(*this);
  Handlers[gsPlaying] = PlayingHandlers(*this);
  Handlers[gsLevelStart] = LevelStartHandlers(*this);
  Handlers[gsLostLife] = LostLifeHandlers(*this);
  Handlers[gsStageComplete] = StageCompleteHandlers(*this);
  Handlers[gsPause] = PauseHandlers(*this);
  Handlers[gsGameOver] = GameOverHandlers(*this);
  Handlers[gsEndGame] = EndGameHandlers(*this);
}
